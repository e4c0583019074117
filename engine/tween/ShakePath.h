#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// The waypoints of a shake or punch: offsets from the start, one per segment end (the last is zero,
// so it ends where it began), and the fraction 0..1 of the duration at which each segment ends.
struct ShakePath {
    std::vector<glm::vec3>& points;
    std::vector<float>& ends;

    // Segments for duration seconds at vibrato moves per second (at least 2).
    static int SegmentCount(float duration, int vibrato);

    // Each move roughly reverses the last, turned by up to randomness degrees. With fadeOut the
    // moves shrink and slow down towards the end. planar keeps z at 0; otherwise each offset is also
    // turned about the vertical axis by up to randomness degrees.
    void BuildShake(float duration, float strength, int vibrato, float randomness, bool fadeOut, bool planar);
    // Out along direction, back by direction * elasticity, out again, each swing smaller.
    void BuildPunch(glm::vec3 direction, float duration, int vibrato, float elasticity);

private:
    void BuildEnds(int count, bool growing);
};

}  // namespace engine
