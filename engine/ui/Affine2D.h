#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Rect.h"

namespace engine {

// UI transforms seen from the canvas plane: 2D affine maps as 3x3 matrices acting on (x, y, 1).

// The planar part of a 3D transform: x and y of its x axis, its y axis and its translation.
glm::mat3 Flatten(const glm::mat4& m);
// False when the map squashes the plane flat (a zero scale), so it has no inverse.
bool IsInvertible(const glm::mat3& m);
// The axis-aligned box around a rect's four corners after the map.
Rect TransformedBounds(Rect rect, const glm::mat3& m);

}  // namespace engine
