#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class CanvasPainter;
class RectTransform;

// Something a canvas draws and the pointer can hit: the base of Image and Text. It needs a
// RectTransform; its rect is the area it draws in and the area that takes hits.
class Graphic : public Behaviour {
public:
    // Names the type in references ("targetGraphic"); concrete graphics have their own names.
    static constexpr const char* kTypeName = "Graphic";
    void Reflect(Reflector& r) override;

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether the pointer can hit it (its children are not affected).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // A second colour multiplied in, owned by buttons' colour transitions; not authored.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Alpha as drawn, 0..1: colour, tint and the canvas groups above.
    float EffectiveAlpha() const;
    RectTransform* GetRectTransform() const;
    // The root canvas that draws it, or null.
    Canvas* GetCanvas() const;

    // Adds its triangles. groupAlpha (0..1) comes from the canvas groups above.
    virtual void Paint(CanvasPainter& painter, float groupAlpha) = 0;
    // Whether a point inside its rect (local canvas units) takes the hit; sprites with an alpha
    // threshold say no over transparent texels.
    virtual bool IsRaycastLocationValid(glm::vec2 /*localPoint*/) const { return true; }

protected:
    Graphic() { AddKinds(kKindGraphic); }
    void OnEnable() override;
    // Colour times tint, with alpha also times groupAlpha.
    Color DrawColor(float groupAlpha) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
