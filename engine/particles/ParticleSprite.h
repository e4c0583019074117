#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace engine {

class Sprite;
class Texture;

// The picture every particle of a system shows this frame, shared by the world and canvas drawers.
struct ParticleSprite {
    const Texture* texture = nullptr;  // null: flat colour
    std::array<glm::vec2, 4> uvs{};    // top-left, top-right, bottom-right, bottom-left
    bool drawable = false;             // false when a sprite could not be rasterised

    // The texture for particles of up to pixelSize screen pixels across.
    static ParticleSprite For(const Sprite* sprite, float pixelSize);
};

}  // namespace engine
