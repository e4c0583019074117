/*
 * Lays out finger tracks as polylines and walks them by share of their length. Arc, Sweep and
 * StartingAt only produce points; the private constructor then measures them into along_, which
 * Next and At search to turn a share into a point. along_ has one entry per point and never
 * decreases, as the binary searches require.
 */
#include "src/autoplay/AutoplayStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/Rect.h"

namespace {

// Longest turn between two laid-out points of an arc (radians): the chord
// between them strays less than a ten-thousandth of the radius from the circle.
constexpr float kArcStep = 0.025f;

}  // namespace

AutoplayStroke::AutoplayStroke(std::vector<glm::vec2> points) : AutoplayStroke(std::move(points), true) {}

// Running lengths are scaled to shares: points (0,0), (30,0), (30,10) measure 0, 30, 40 and become
// 0, 0.75, 1.
AutoplayStroke::AutoplayStroke(std::vector<glm::vec2> points, bool corners)
    : points_(std::move(points)), corners_(corners) {
    along_.assign(points_.size(), 0);
    float total = 0;
    for (size_t i = 1; i < points_.size(); ++i) along_[i] = total += glm::distance(points_[i - 1], points_[i]);
    // A stroke that does not move is over as soon as it starts.
    for (size_t i = 1; i < along_.size(); ++i) along_[i] = total > 0 ? along_[i] / total : 1;
}

AutoplayStroke AutoplayStroke::Arc(glm::vec2 pivot, glm::vec2 from, float radians) {
    // A quarter turn (about 1.571) gives 63 steps and 64 points; a turn of 0 still gets one step.
    int steps = std::max(1, int(std::ceil(std::abs(radians) / kArcStep)));
    glm::vec2 arm = from - pivot;
    std::vector<glm::vec2> points(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // y grows downwards, so a counter-clockwise turn on the screen is a
        // clockwise one in these numbers.
        float angle = -radians * float(i) / float(steps);
        float c = std::cos(angle), s = std::sin(angle);
        points[size_t(i)] = pivot + glm::vec2(arm.x * c - arm.y * s, arm.x * s + arm.y * c);
    }
    // No corners, so Next may skip outline points instead of spending a frame on each.
    return AutoplayStroke(std::move(points), false);
}

AutoplayStroke AutoplayStroke::Sweep(const engine::Rect& area, int rows) {
    rows = std::max(rows, 1);
    std::vector<glm::vec2> points;
    points.reserve(size_t(rows) * 2);
    float left = area.x, right = area.x + area.width;
    for (int row = 0; row < rows; ++row) {
        // For a height of 100 and 2 rows, the rows run 25 and 75 below the top edge.
        float y = area.y + area.height * (float(row) + 0.5f) / float(rows);
        bool rightwards = row % 2 == 0;
        points.push_back({rightwards ? left : right, y});
        points.push_back({rightwards ? right : left, y});
    }
    return AutoplayStroke(std::move(points));
}

// The added line counts towards the length, so all shares are measured anew.
AutoplayStroke AutoplayStroke::StartingAt(glm::vec2 start) const {
    std::vector<glm::vec2> points;
    points.reserve(points_.size() + 1);
    points.push_back(start);
    points.insert(points.end(), points_.begin(), points_.end());
    return AutoplayStroke(std::move(points), corners_);
}

glm::vec2 AutoplayStroke::Next(float& walked, float target) const {
    // Finds the first point strictly beyond walked, so a corner just touched is not returned
    // again. With shares 0, 0.75, 1, going from 0.7 towards 0.8 stops at 0.75; the next call
    // carries on from there.
    auto corner = std::upper_bound(along_.begin(), along_.end(), walked);
    if (corners_ && corner != along_.end() && *corner < target) {
        walked = *corner;
        return points_[size_t(corner - along_.begin())];
    }
    walked = target;
    return At(target);
}

glm::vec2 AutoplayStroke::At(float share) const {
    if (share <= 0) return points_.front();
    auto next = std::lower_bound(along_.begin(), along_.end(), share);
    // Reached by a one-point stroke, whose only share is 0.
    if (next == along_.end()) return points_.back();
    // i is at least 1, because share is above 0 and the first entry is 0. In the constructor's
    // example, share 0.9 gives i = 2 and t = 0.6, so the point is (30,6).
    size_t i = size_t(next - along_.begin());
    float span = along_[i] - along_[i - 1];
    float t = span > 0 ? (share - along_[i - 1]) / span : 1;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}
