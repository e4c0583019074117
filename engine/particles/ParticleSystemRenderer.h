#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class Sprite;

// Draws the particles of the ParticleSystem on the same object in the world (world units), each as
// the sprite (or a flat square without one) tinted by the renderer's colour and the particle's.
class ParticleSystemRenderer : public Renderer {
public:
    static constexpr const char* kTypeName = "ParticleSystemRenderer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    void Draw(DrawList& list, const Camera& camera, const glm::mat4& worldToScreen) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Ref<ParticleSystem> system_;
};

}  // namespace engine
