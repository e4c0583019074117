#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
struct Rect;
}  // namespace engine

// The track the built-in player's finger follows while it is down: a polyline
// through screen points (pixels, y down), walked at an even speed. A zig-zag
// sweep is one with corners; an arc is laid out as one whose points only trace
// the curve, so every shape is walked the same way.
class AutoplayStroke {
public:
    AutoplayStroke() = default;
    // Through the points in order, each a corner the finger touches.
    explicit AutoplayStroke(std::vector<glm::vec2> points);

    // From from round pivot through radians, counter-clockwise on the screen when
    // positive; several turns go round several times. The radius is kept to a
    // ten-thousandth between the laid-out points.
    static AutoplayStroke Arc(glm::vec2 pivot, glm::vec2 from, float radians);
    // Back and forth over area (screen pixels, y its top edge) in rows from the
    // top, the first rightwards: each row runs edge to edge along the middle of
    // its share of the height.
    static AutoplayStroke Sweep(const engine::Rect& area, int rows);
    // The same track, reached first in a straight line from start: a tool
    // taken up where it rests, then swept.
    AutoplayStroke StartingAt(glm::vec2 start) const;

    // Without points there is nothing to walk, and Start, End and At do not
    // apply.
    bool Empty() const { return points_.empty(); }
    glm::vec2 Start() const { return points_.front(); }
    glm::vec2 End() const { return points_.back(); }
    // The point a share of the way along (0 the start, 1 the end).
    glm::vec2 At(float share) const;

    // The finger's next sample on its way from share walked towards share
    // target, and how far that takes it: the first corner in between, else the
    // point at target. The event system takes one move a frame, so a finger
    // that is late at a corner touches it and catches up on the next frame.
    glm::vec2 Next(float& walked, float target) const;

private:
    AutoplayStroke(std::vector<glm::vec2> points, bool corners);

    std::vector<glm::vec2> points_;
    // Whether the points are corners to touch, not only a curve's outline.
    bool corners_ = true;
    // The share of the whole length walked at each point: 0 at the first, 1 at
    // the last.
    std::vector<float> along_;
};
