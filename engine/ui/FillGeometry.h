#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"

namespace engine {

// The ways a filled image reveals itself, and the origins each one takes.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// A polygon drawn as a triangle fan around its first point: a convex quad, or a sector whose
// first point is its centre. Positions are in the rect's space (y up); uvs in texture space (y down).
struct FanPolygon {
    static constexpr int kMaxPoints = 8;
    std::array<glm::vec2, kMaxPoints> positions{};
    std::array<glm::vec2, kMaxPoints> uvs{};
    int count = 0;

    // Triangles in the fan.
    int TriangleCount() const { return count >= 3 ? count - 2 : 0; }
};

// The whole rect with the whole uv rect.
FanPolygon RectPolygon(Rect rect, Rect uv);

// The visible part of a filled image: rect and uv rect cropped together, so the texture is cut, not
// squashed. amount 0..1 (clamped): 0 shows nothing, 1 the whole rect. origin is one of the enums
// above for the method. Radial sectors sweep fill x 90, 180 or 360 degrees, clockwise when asked;
// their angles are measured with the rect's sides scaled to equal length (the usual engine
// convention), so a square shows true angles.
FanPolygon FillPolygon(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
