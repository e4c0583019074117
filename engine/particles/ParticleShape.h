#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Reflector;

// Where new particles start and which way they fly, in the emitter's own space (y up).
//   Cone: from a segment of half-length radius across the direction, flying within angle degrees
//         either side of the direction.
//   Circle: from inside a circle of the given radius, flying straight out from its centre.
struct ParticleShape {
    enum class Kind { Cone, Circle };

    Kind kind = Kind::Cone;
    float angle = 25;      // degrees either side of direction (cone)
    float radius = 0;      // emitter units
    float direction = 90;  // degrees counter-clockwise from +x; 90 is up

    struct Emission {
        glm::vec2 position{0};
        glm::vec2 direction{0, 1};  // unit length
    };
    // A random start point and direction, drawn from engine::Random.
    Emission Pick() const;

    void Reflect(Reflector& r);
};

}  // namespace engine
