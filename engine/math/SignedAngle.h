#pragma once

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

// The angle in degrees that turns `from` onto `to`, in -180..180: counter-clockwise is positive in a
// y-up world, and a half turn counts as +180. When either vector is (nearly) zero there is no angle
// to speak of and the result is 0. Worked in double so that short vectors keep their direction.
inline float SignedAngle(glm::vec2 from, glm::vec2 to) {
    constexpr double kRadToDeg = 57.29577951308232;
    const double ax = from.x, ay = from.y, bx = to.x, by = to.y;
    const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    if (lengths < 1e-15) return 0;
    const double cosine = std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0);
    const double angle = std::acos(cosine) * kRadToDeg;
    const double cross = ax * by - ay * bx;
    return static_cast<float>(cross < 0 ? -angle : angle);
}

}  // namespace engine
