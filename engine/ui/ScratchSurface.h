#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Sprite;
class Texture;

// A picture that strokes rub away (Erase) or bring back (Restore): a scratch card, wet paint, plaster.
// The sprite (or a flat colour without one) is copied once into a mask texture of maskResolution
// texels along the rect's longer side; a stroke clears or restores the alpha of the texels within
// brushSize / 2 canvas units of its path and rewrites only the box it touched, so stroking every frame
// stays cheap. The erased fraction counts only texels where the picture is at least half opaque, so a
// shaped picture is "done" when its shape is rubbed away, not its empty corners.
//
// With input enabled, a press on it starts a stroke and the drag continues it (from one pointer sample
// to the next in a straight line); the release ends it. Pointer positions map to the surface through
// its camera when one is set, else through its canvas. A tool that owns the pointer (a brush, a
// trowel, a paint gun) strokes the surface it is meant for with StrokeAtWorld from its own drag, and a
// script with StrokeTo; these strokes join their own points only, never the pointer's, and work
// whether or not input is enabled.
class ScratchSurface : public Graphic,
                       public IPointerDownHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "ScratchSurface";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    enum class Mode { Erase, Restore };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // A new picture starts whole (nothing erased).
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Brush diameter, canvas units.
    float BrushSize() const { return brushSize_; }
    void SetBrushSize(float size) { brushSize_ = size; }
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    bool InputEnabled() const { return inputEnabled_; }
    // Turning input off also ends a stroke in progress.
    void SetInputEnabled(bool enabled);
    Camera* GetCamera() const { return camera_.Get(); }
    void SetCamera(Camera* camera);

    // Erases everything at once: the picture is hidden, the fraction 1.
    void Fill();
    // Restores everything at once: the picture is whole, the fraction 0.
    void Clear();
    // 0..1 of the picture's opaque texels that are erased.
    float ErasedFraction() const;
    // Raised with the new fraction whenever a stroke, Fill or Clear changes it.
    Event<float>& OnErasedFractionChanged() { return erasedFractionChanged_; }

    // Strokes in the current mode from the previous point of this stroke (or dabs, if it is new) to a
    // point in local canvas units.
    void StrokeTo(glm::vec2 localPoint);
    // StrokeTo at a world point, such as a tool's tip, mapped through the surface's own transform and
    // projected onto it along its z axis (the view direction of the game's cameras). Only this surface
    // is touched, whatever lies above it or overlaps it.
    void StrokeAtWorld(glm::vec3 worldPoint);
    // The next StrokeTo or StrokeAtWorld starts a new stroke: call it when the tool's drag ends.
    void EndStroke() { scripted_.active = false; }

    // The mask texture as drawn (built on first use); null without a rect.
    const Texture* SurfaceTexture();

    void Paint(CanvasPainter& painter, float groupAlpha) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    // Builds the mask from the sprite at the rect's current size; false without a usable rect.
    bool EnsureSurface();
    void CopyPicture(const Texture* picture, Rect uv);
    // One stroke's progress: whether it has begun and where it got to (local canvas units).
    struct Stroke {
        bool active = false;
        glm::vec2 last{0};
    };
    // Continues a stroke to a point, or dabs there when it has not begun.
    void StrokeAlong(Stroke& stroke, glm::vec2 localPoint);
    // Erases (or restores) every texel whose centre lies within the brush of the segment a..b.
    void Stamp(glm::vec2 a, glm::vec2 b);
    // Sets one texel; returns whether it changed.
    bool SetErased(size_t index, bool erased);
    void SetAll(bool erased);
    void NotifyIfChanged(int erasedBefore);
    Rect LocalRect() const;
    bool PointerToLocal(const PointerEventData& eventData, glm::vec2& local) const;
    // Drops the local z: the surface is seen along it.
    glm::vec2 WorldToLocal(glm::vec3 worldPoint) const;

    std::shared_ptr<Sprite> sprite_;
    float brushSize_ = 60;
    Mode mode_ = Mode::Erase;
    bool inputEnabled_ = true;
    Ref<Camera> camera_;
    int maskResolution_ = 256;

    std::shared_ptr<Texture> texture_;
    std::vector<uint32_t> picture_;  // the sprite at mask resolution, straight alpha
    std::vector<uint8_t> erased_;    // 1 where the texel is erased
    int width_ = 0;
    int height_ = 0;
    int countedTexels_ = 0;  // texels that count for the fraction
    int erasedCounted_ = 0;  // of those, erased
    Stroke pointer_;         // the surface's own input
    Stroke scripted_;        // StrokeTo and StrokeAtWorld
    Event<float> erasedFractionChanged_;
};

// Registers ScratchSurface for templates and scenes.
void RegisterScratchTypes();

}  // namespace engine
