/*
 * Reduces 3D transforms to maps of the canvas plane, tests whether such a map has an inverse and
 * bounds a mapped rect.
 */
#include "engine/ui/Affine2D.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace engine {

glm::mat3 Flatten(const glm::mat4& m) {
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0), glm::vec3(m[3].x, m[3].y, 1));
}

bool IsInvertible(const glm::mat3& m) { return std::abs(glm::determinant(m)) > 1e-12f; }

Rect TransformedBounds(Rect rect, const glm::mat3& m) {
    glm::vec2 corners[4] = {rect.Min(), {rect.x, rect.y + rect.height}, rect.Max(), {rect.x + rect.width, rect.y}};
    // Starting from infinities lets the first corner set both bounds; all four corners count,
    // since a rotation can make any of them extreme.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 c : corners) {
        glm::vec2 p(m * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
