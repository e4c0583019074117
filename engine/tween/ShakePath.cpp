/*
 * Turns shake and punch settings into waypoint offsets and the fractions of the duration at which
 * each is reached. Both builders fix the segment count first, fill the fractions, then clear and
 * refill the offsets, so the two lists end up equally long. They write through references, so the
 * vectors and their capacity belong to whoever set up the struct.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"

namespace engine {

int ShakePath::SegmentCount(float duration, int vibrato) {
    // 10 moves per second over 0.55 s give 5. The floor of 2 leaves at least one real offset
    // before the closing zero.
    return std::max(2, static_cast<int>(std::floor(float(vibrato) * duration)));
}

void ShakePath::BuildEnds(int count, bool growing) {
    // Growing segments: segment i lasts 2(i+1)/(n(n+1)) of the whole, so the last ones are slowest.
    ends.clear();
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += growing ? 2.f * float(i + 1) / float(count * (count + 1)) : 1.f / float(count);
        // Growing with 4 segments gives 0.1, 0.3, 0.6, 1. The last end is set outright because the
        // rounded sum may miss 1.
        ends.push_back(i == count - 1 ? 1.f : sum);
    }
}

void ShakePath::BuildShake(float duration, float strength, int vibrato, float randomness, bool fadeOut, bool planar) {
    const int n = SegmentCount(duration, vibrato);
    BuildEnds(n, fadeOut);
    points.clear();
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        // With strength 1 and 4 segments the fading moves measure 1, 0.75 and 0.5, then the
        // closing zero.
        const float magnitude = fadeOut ? strength * (1 - float(i) / float(n)) : strength;
        const float a = glm::radians(angle);
        glm::vec3 offset(magnitude * std::cos(a), magnitude * std::sin(a), 0);
        if (!planar) {
            const float turn = glm::radians(Random::Range(-randomness, randomness));
            offset = {offset.x * std::cos(turn), offset.y, -offset.x * std::sin(turn)};
        }
        points.push_back(offset);
    }
    points.push_back(glm::vec3(0));
}

void ShakePath::BuildPunch(glm::vec3 direction, float duration, int vibrato, float elasticity) {
    const int n = SegmentCount(duration, vibrato);
    BuildEnds(n, true);
    points.clear();
    const float length = glm::length(direction);
    // A zero direction would divide by zero; it yields offsets of zero instead.
    const glm::vec3 unit = length > 0 ? direction / length : glm::vec3(0);
    const float decay = length / float(n);
    float magnitude = length;
    for (int i = 0; i < n - 1; ++i) {
        // Length 4, 4 segments and elasticity 0.5 give 4, -1.5, 2, 0 along the direction: the size
        // drops by 1 per step, and only odd steps are scaled by elasticity.
        if (i == 0)
            points.push_back(direction);
        else if (i % 2 == 1)
            points.push_back(-unit * magnitude * elasticity);
        else
            points.push_back(unit * magnitude);
        magnitude -= decay;
    }
    points.push_back(glm::vec3(0));
}

}  // namespace engine
