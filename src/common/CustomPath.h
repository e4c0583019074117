#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Zav::ActionLib {

// A chain of cubic Bezier segments laid out with scene objects. The root's children are the anchor
// points P0..Pn in order; each has two children, its incoming handle (child 0) and its outgoing
// handle (child 1). Segment i runs from Pi through Pi's child 1 and Pi+1's child 0 to Pi+1, on
// world positions read when evaluated. The lengths are authored (the editing tool measures them).
class CustomPath : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CustomPath";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // A place on the path: the segment and the curve parameter within it (0..1).
    struct PointInPath {
        int pathOrder = 0;
        float delta = 0;
        bool operator==(const PointInPath&) const = default;
    };

    // Per segment, the samples used when dividing the path by length.
    const std::vector<int>& DivisionSegments() const { return divisionSegments; }
    // Per segment, its length in world units.
    const std::vector<float>& PathLengths() const { return pathLengths; }
    float TotalLength() const { return totalLength; }

    // Anchor point order (child order of the root); null past the last one.
    engine::Transform* GetPoint(int order) const;
    // Where the fraction t (0..1) of the total length falls. The fraction of a segment's length is
    // used as its curve parameter. Past the end: the last segment at 1.
    PointInPath GetInforPath(float t) const;
    // World position at the fraction totalDelta (0..1) of the path.
    glm::vec3 GetPos(float totalDelta) const;
    // World position of a segment at a parameter; the path's own position when the segment's
    // points are missing (logged).
    glm::vec3 GetPos(PointInPath point) const;
    // The Bezier position between two anchor points at delta (0..1).
    static glm::vec3 GetPos(const engine::Transform* startPoint, const engine::Transform* endPoint, float delta);
    // numbSegment points spaced by about equal arc length, the first at the start, found by walking
    // the samples of divisionSegments.
    std::vector<PointInPath> DividePath(int numbSegment) const;

private:
    glm::vec3 Sample(int segment, int k) const;

    std::vector<int> divisionSegments;
    std::vector<float> pathLengths;
    float totalLength = 0;
};

}  // namespace Zav::ActionLib
