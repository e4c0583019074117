#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/Easing.h"

namespace engine {
class Transform;
}  // namespace engine

// How a nail, a screw or a chisel hops onto its place: one jump of this height (world units) while
// it grows to full size, both over time seconds.
struct PieceHop {
    float power = 2;
    float time = 0.5f;
    engine::Ease ease = engine::Ease::OutBack;
};

// Starts the hop of piece to the world point to; onLanded runs when the growing ends.
void HopTo(engine::Transform* piece, glm::vec3 to, const PieceHop& hop, std::function<void()> onLanded);
