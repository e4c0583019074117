#pragma once

#include <array>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite in the world, centred on its transform. Its size is the sprite's native size at
// 100 pixels per world unit, scaled, rotated and placed by the transform.
class SpriteRenderer : public Renderer {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Mirrors the picture horizontally or vertically in place.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    // The sprite's size in world units, before the transform's scale.
    glm::vec2 LocalSize() const;

    void Draw(DrawList& list, const Camera& camera, const glm::mat4& worldToScreen) override;

private:
    // Texture coordinates of the quad's corners (top-left, top-right, bottom-right, bottom-left), flipped.
    std::array<glm::vec2, 4> CornerUvs() const;

    std::shared_ptr<Sprite> sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
