#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// A radial fill in the rect's normalised space (0..1 on both axes). Angles are degrees measured in
// "box space", where the distance from the centre to each side the sector can reach is 1.
struct Sector {
    glm::vec2 centre;
    glm::vec2 halfExtent;  // normalised distance that one box unit covers, per axis
    float start;           // degrees
    float sweep;           // degrees, negative clockwise
};

// Corners of box space sit at 45 + 90k degrees.
constexpr float kFirstCorner = 45;
constexpr float kQuarterTurn = 90;
// Corners this close to a sweep's end are the end point itself.
constexpr float kAngleEpsilon = 1e-3f;

void AddPoint(FanPolygon& p, Rect rect, Rect uv, glm::vec2 n) {
    p.positions[p.count] = rect.Min() + n * rect.Size();
    p.uvs[p.count] = {uv.x + n.x * uv.width, uv.y + (1 - n.y) * uv.height};
    ++p.count;
}

FanPolygon NormalisedRect(Rect rect, Rect uv, glm::vec2 min, glm::vec2 max) {
    FanPolygon p;
    AddPoint(p, rect, uv, {min.x, min.y});
    AddPoint(p, rect, uv, {min.x, max.y});
    AddPoint(p, rect, uv, {max.x, max.y});
    AddPoint(p, rect, uv, {max.x, min.y});
    return p;
}

// Where the ray from the centre at this angle leaves box space.
glm::vec2 BoxPoint(const Sector& s, float degrees) {
    float a = glm::radians(degrees);
    glm::vec2 d(std::cos(a), std::sin(a));
    glm::vec2 q = d / std::max(std::abs(d.x), std::abs(d.y));
    return s.centre + q * s.halfExtent;
}

glm::vec2 CornerPoint(const Sector& s, float degrees) {
    float a = glm::radians(degrees);
    glm::vec2 q(std::cos(a) > 0 ? 1.f : -1.f, std::sin(a) > 0 ? 1.f : -1.f);
    return s.centre + q * s.halfExtent;
}

FanPolygon SectorPolygon(Rect rect, Rect uv, const Sector& s) {
    FanPolygon p;
    float end = s.start + s.sweep;
    AddPoint(p, rect, uv, s.centre);
    AddPoint(p, rect, uv, BoxPoint(s, s.start));
    if (s.sweep > 0) {
        float k = std::floor((s.start - kFirstCorner) / kQuarterTurn) + 1;
        for (float a = kFirstCorner + k * kQuarterTurn; a < end - kAngleEpsilon; a += kQuarterTurn)
            if (a > s.start + kAngleEpsilon) AddPoint(p, rect, uv, CornerPoint(s, a));
    } else {
        float k = std::ceil((s.start - kFirstCorner) / kQuarterTurn) - 1;
        for (float a = kFirstCorner + k * kQuarterTurn; a > end + kAngleEpsilon; a -= kQuarterTurn)
            if (a < s.start - kAngleEpsilon) AddPoint(p, rect, uv, CornerPoint(s, a));
    }
    AddPoint(p, rect, uv, BoxPoint(s, end));
    return p;
}

// A sector that spans `range` degrees from `low` counter-clockwise; clockwise fills start at its
// other end.
Sector Span(glm::vec2 centre, glm::vec2 halfExtent, float low, float range, bool clockwise, float amount) {
    float sweep = amount * range;
    return clockwise ? Sector{centre, halfExtent, low + range, -sweep} : Sector{centre, halfExtent, low, sweep};
}

Sector RadialSector(FillMethod method, int origin, bool clockwise, float amount) {
    int k = std::clamp(origin, 0, 3);
    float low = -kQuarterTurn * k;
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr glm::vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            return Span(kCorners[k], {1, 1}, low, 90, clockwise, amount);
        }
        case FillMethod::Radial180: {
            static constexpr glm::vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            glm::vec2 half = k % 2 == 0 ? glm::vec2(0.5f, 1) : glm::vec2(1, 0.5f);
            return Span(kEdges[k], half, low, 180, clockwise, amount);
        }
        default: {
            // Starts at the bottom, right, top or left edge's midpoint, whichever way it turns.
            float start = 270 + kQuarterTurn * k;
            float sweep = amount * 360;
            return {{0.5f, 0.5f}, {0.5f, 0.5f}, start, clockwise ? -sweep : sweep};
        }
    }
}

}  // namespace

FanPolygon RectPolygon(Rect rect, Rect uv) { return NormalisedRect(rect, uv, {0, 0}, {1, 1}); }

FanPolygon FillPolygon(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount) {
    // NaN counts as empty.
    if (!(amount > 0)) return {};
    if (amount >= 1) return RectPolygon(rect, uv);
    bool fromFarSide = origin == 1;
    switch (method) {
        case FillMethod::Horizontal:
            return fromFarSide ? NormalisedRect(rect, uv, {1 - amount, 0}, {1, 1})
                               : NormalisedRect(rect, uv, {0, 0}, {amount, 1});
        case FillMethod::Vertical:
            return fromFarSide ? NormalisedRect(rect, uv, {0, 1 - amount}, {1, 1})
                               : NormalisedRect(rect, uv, {0, 0}, {1, amount});
        default:
            return SectorPolygon(rect, uv, RadialSector(method, origin, clockwise, amount));
    }
}

}  // namespace engine
