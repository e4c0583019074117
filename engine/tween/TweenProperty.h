#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;

// Reads a target's property as four numbers (x, y, z, w; colours as r, g, b, a; single numbers in x).
glm::vec4 ReadProperty(Object* target, TweenProperty property);
// Writes it back; the components a property does not have are ignored.
void WriteProperty(Object* target, TweenProperty property, const glm::vec4& value);
// Rotations: Euler degrees in the order the transforms use (z, then x, then y).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::quat ReadRotation(Object* target, TweenProperty property);
void WriteRotation(Object* target, TweenProperty property, const glm::quat& rotation);

}  // namespace engine
