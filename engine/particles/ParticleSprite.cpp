/*
 * Picks the texture and corner coordinates for particles: no sprite means a null texture over the
 * full 0..1 square, while a sprite is drawable only if TextureForSize returns a texture.
 */
#include "engine/particles/ParticleSprite.h"

#include "engine/render/Sprite.h"

namespace engine {

ParticleSprite ParticleSprite::For(const Sprite* sprite, float pixelSize) {
    ParticleSprite s;
    s.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    if (!sprite) {
        s.drawable = true;
        return s;
    }
    s.texture = sprite->TextureForSize(pixelSize, pixelSize);
    s.drawable = s.texture != nullptr;
    Rect uv = sprite->UvRect();
    s.uvs = {glm::vec2(uv.x, uv.y), glm::vec2(uv.x + uv.width, uv.y), glm::vec2(uv.x + uv.width, uv.y + uv.height),
             glm::vec2(uv.x, uv.y + uv.height)};
    return s;
}

}  // namespace engine
