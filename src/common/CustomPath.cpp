/*
 * Evaluates a chain of Bezier curves whose shape is read from child transforms at each call, while
 * the segment lengths are stored numbers. A fraction of the total length becomes a segment and a
 * parameter in GetInforPath, and GetPos turns that pair into a world position. DividePath instead
 * walks sampled positions and measures the distances between them. Moving an anchor therefore
 * changes the positions at once, but not the stored lengths.
 */
#include "src/common/CustomPath.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zav::ActionLib {
namespace {

// A handle's world position; the anchor's own when the handle is missing.
glm::vec3 HandleOf(const engine::Transform* anchor, int child) {
    // An anchor with one child has only its incoming handle. With both handles of a segment
    // missing the curve is a straight line, though not at even speed: delta 0.25 lies about 0.16
    // of the way along.
    const engine::Transform* handle = anchor->ChildCount() > child ? anchor->GetChild(child) : anchor;
    return handle->Position();
}

}  // namespace

void CustomPath::Reflect(engine::Reflector& r) {
    r.Field("divisionSegments", divisionSegments);
    r.Field("pathLengths", pathLengths);
    r.Field("totalLength", totalLength);
}

engine::Transform* CustomPath::GetPoint(int order) const {
    engine::Transform* root = GetTransform();
    if (order < 0 || order >= root->ChildCount()) return nullptr;
    return root->GetChild(order);
}

CustomPath::PointInPath CustomPath::GetInforPath(float t) const {
    if (pathLengths.empty()) return {};
    // With lengths 2 and 3, total 5 and t 0.5, a starts at 2.5, drops to 0.5 after the first
    // segment and gives segment 1 at 0.5 / 3, about 0.17.
    float a = totalLength * t;
    for (size_t i = 0; i < pathLengths.size(); ++i) {
        float length = pathLengths[i];
        // A distance exactly on a border belongs to the segment that ends there, at parameter 1.
        // The length test avoids dividing by zero.
        if (a <= length) return {static_cast<int>(i), length > 0 ? a / length : 0};
        a -= length;
    }
    return {static_cast<int>(pathLengths.size()) - 1, 1};
}

glm::vec3 CustomPath::GetPos(float totalDelta) const { return GetPos(GetInforPath(totalDelta)); }

glm::vec3 CustomPath::GetPos(PointInPath point) const {
    const engine::Transform* start = GetPoint(point.pathOrder);
    const engine::Transform* end = GetPoint(point.pathOrder + 1);
    // Segment n needs the anchors n and n + 1, so the last anchor starts no segment.
    if (!start || !end) {
        engine::Log::Warning("CustomPath '{}' has no segment {}", GetGameObject()->Path(), point.pathOrder);
        return GetTransform()->Position();
    }
    return GetPos(start, end, point.delta);
}

glm::vec3 CustomPath::GetPos(const engine::Transform* startPoint, const engine::Transform* endPoint, float delta) {
    if (!startPoint || !endPoint) return glm::vec3(0);
    float u = 1 - delta;
    return u * u * u * startPoint->Position() + 3 * u * u * delta * HandleOf(startPoint, 1) +
           3 * u * delta * delta * HandleOf(endPoint, 0) + delta * delta * delta * endPoint->Position();
}

glm::vec3 CustomPath::Sample(int segment, int k) const {
    int divisions = std::max(divisionSegments[static_cast<size_t>(segment)], 1);
    return GetPos(PointInPath{segment, static_cast<float>(k) / divisions});
}

std::vector<CustomPath::PointInPath> CustomPath::DividePath(int numbSegment) const {
    std::vector<PointInPath> points;
    if (numbSegment <= 0) return points;
    points.push_back({0, 0});
    if (divisionSegments.empty()) return points;
    // A total of 10 cut into 5 gives a spacing of 2: the start and four walked points, without the
    // end of the path.
    const float spacing = totalLength / numbSegment;
    const int last = static_cast<int>(divisionSegments.size()) - 1;
    // A walk that has gone through every sample once without covering the spacing gives up: the
    // authored lengths are longer than the laid-out curve.
    const int maxSamples = std::accumulate(divisionSegments.begin(), divisionSegments.end(), 1);
    // The sample position carries over from one point to the next; only the walked distance starts
    // again at zero.
    int i = 0, k = 0;
    glm::vec3 previous = Sample(0, 0);
    for (int j = 1; j < numbSegment; ++j) {
        float walked = 0;
        for (int samples = 0; walked < spacing && samples < maxSamples; ++samples) {
            // With 10 divisions k runs from 0 to 8, and the next sample is the start of the
            // following segment, so the rest of the curve counts as one straight piece.
            if (++k >= divisionSegments[static_cast<size_t>(i)] - 1) {
                i = std::min(i + 1, last);
                k = 0;
            }
            glm::vec3 sample = Sample(i, k);
            walked += glm::distance(previous, sample);
            previous = sample;
        }
        points.push_back({i, static_cast<float>(k) / std::max(divisionSegments[static_cast<size_t>(i)], 1)});
    }
    return points;
}

}  // namespace Zav::ActionLib
