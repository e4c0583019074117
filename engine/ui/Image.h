#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite (or a flat colour without one) drawn in its rect, tinted by its colour. Simple images
// stretch the sprite over the rect, or keep its aspect ratio when preserveAspect is set; filled
// images show only part of it (see FillPolygon). With an alpha hit-test threshold above 0 the
// pointer passes through texels less opaque than it.
class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    enum class Type { Simple, Filled };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // One of the origin enums of the fill method, as an integer.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // 0..1; 0 makes the whole rect take hits.
    float AlphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaHitTestMinimumThreshold_ = t; }

    // The sprite's size in canvas units: its native size scaled by the canvas's reference pixels
    // per unit over the sprite's. Zero without a sprite.
    glm::vec2 NativeSize() const;
    // Sets the rect to the native size (anchors collapse to anchorMin, as a fixed size needs).
    void SetNativeSize();
    // The rect the sprite is drawn in: the whole rect, or with preserveAspect the largest part of
    // it with the sprite's aspect ratio, the leftover split by the pivot.
    Rect DrawnRect() const;
    static Rect FitAspect(Rect rect, glm::vec2 spriteSize, glm::vec2 pivot);

    void Paint(CanvasPainter& painter, float groupAlpha) override;
    bool IsRaycastLocationValid(glm::vec2 localPoint) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    float alphaHitTestMinimumThreshold_ = 0;
};

}  // namespace engine
