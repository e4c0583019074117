#include "engine/particles/ParticleShape.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"

namespace engine {
namespace {

glm::vec2 UnitAt(float degrees) {
    float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

ParticleShape::Emission ParticleShape::Pick() const {
    Emission e;
    if (kind == Kind::Circle) {
        e.direction = UnitAt(Random::Range(0.f, 360.f));
        // The square root spreads start points evenly over the disc rather than bunching them in the middle.
        e.position = e.direction * (radius * std::sqrt(Random::Value()));
        return e;
    }
    glm::vec2 axis = UnitAt(direction);
    glm::vec2 across(-axis.y, axis.x);
    e.position = across * Random::Range(-radius, radius);
    e.direction = UnitAt(direction + Random::Range(-angle, angle));
    return e;
}

void ParticleShape::Reflect(Reflector& r) {
    r.Field("kind", kind);
    r.Field("angle", angle);
    r.Field("radius", radius);
    r.Field("direction", direction);
}

}  // namespace engine
