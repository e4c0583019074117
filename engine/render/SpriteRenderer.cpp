/*
 * Turns a sprite into one tinted, textured screen quad. Draw projects the four local corners to
 * pixels, gives up if they miss the screen, then picks a texture by the projected side lengths and
 * appends the quad. Corners and texture coordinates must keep the same order, as they are paired
 * by index.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// True when no part of the quad's bounding box is on screen.
bool OffScreen(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo = corners[0], hi = corners[0];
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return hi.x < 0 || hi.y < 0 || lo.x > float(Screen::Width()) || lo.y > float(Screen::Height());
}

}  // namespace

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite_);
    r.Field("color", color_);
    r.Field("flipX", flipX_);
    r.Field("flipY", flipY_);
    r.Field("sortingOrder", sortingOrder_);
}

glm::vec2 SpriteRenderer::LocalSize() const {
    return sprite_ ? sprite_->NativeSize() / sprite_->PixelsPerUnit() : glm::vec2(0);
}

// Needs a sprite, which Draw checks first. Flips swap texture edges rather than corners, so the
// quad itself does not move.
std::array<glm::vec2, 4> SpriteRenderer::CornerUvs() const {
    Rect uv = sprite_->UvRect();
    float u0 = uv.x, u1 = uv.x + uv.width;
    float v0 = uv.y, v1 = uv.y + uv.height;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    return {glm::vec2(u0, v0), glm::vec2(u1, v0), glm::vec2(u1, v1), glm::vec2(u0, v1)};
}

void SpriteRenderer::Draw(DrawList& list, const Camera&, const glm::mat4& worldToScreen) {
    if (!sprite_) return;
    // A 200x100 sprite measures 2x1 units, so its corners lie at ±1 and ±0.5 around the origin.
    glm::vec2 half = LocalSize() * 0.5f;
    glm::mat4 toScreen = worldToScreen * GetTransform()->LocalToWorld();
    auto project = [&](float x, float y) { return glm::vec2(toScreen * glm::vec4(x, y, 0, 1)); };
    // Top-left, top-right, bottom-right, bottom-left, as the draw list takes quads.
    std::array<glm::vec2, 4> corners = {project(-half.x, half.y), project(half.x, half.y), project(half.x, -half.y),
                                        project(-half.x, -half.y)};
    // Tested before asking for a texture, so an unseen sprite adds no new size to its cache.
    if (OffScreen(corners)) return;
    // Measured along the projected edges, so rotating a sprite does not inflate the size
    // requested, as its bounding box would.
    const Texture* texture =
        sprite_->TextureForSize(glm::distance(corners[0], corners[1]), glm::distance(corners[0], corners[3]));
    if (!texture) return;

    const std::array<glm::vec2, 4> uvs = CornerUvs();
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {corners[i].x, corners[i].y, 255, 255, 255, 255, uvs[i].x, uvs[i].y};
        quad[i].SetColor(color_);
    }
    list.AddQuad(texture, quad);
}

}  // namespace engine
