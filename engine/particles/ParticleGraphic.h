#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;
class Sprite;

// Draws the particles of the ParticleSystem on the same UI object on its canvas, in hierarchy order
// (canvas units), each as the sprite (or a flat square) tinted by the graphic's colour and the
// particle's. It does not take pointer hits unless raycastTarget is authored on.
class ParticleGraphic : public Graphic {
public:
    static constexpr const char* kTypeName = "ParticleGraphic";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    ParticleGraphic() { SetRaycastTarget(false); }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    void Paint(CanvasPainter& painter, float groupAlpha) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Ref<ParticleSystem> system_;
};

}  // namespace engine
