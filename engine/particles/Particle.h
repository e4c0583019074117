#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Color.h"

namespace engine {

// One live particle, in its system's simulation space (the emitter's own space, or the world).
struct Particle {
    glm::vec2 position{0};
    glm::vec2 velocity{0};    // units per second
    float rotation = 0;       // degrees, counter-clockwise
    float rotationSpeed = 0;  // degrees per second
    float size = 1;           // units, before the size over lifetime
    float age = 0;            // seconds since birth
    float lifetime = 1;       // seconds
    Color color;              // at birth, before the colour over lifetime

    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

}  // namespace engine
