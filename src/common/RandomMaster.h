#pragma once

#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <vector>

#include "engine/core/Random.h"

namespace Zav::Common {

// Random picks on the engine's seeded generator, so a run with the same seed repeats its choices.
class RandomMaster {
public:
    // Draws r uniformly in [0, 100], both ends included, and returns whether r < rate (a percentage).
    static bool RandomRate(float rate) { return RandomPercent() < rate; }

    // A weighted index over percentages: the i whose share of [0, 100] holds the draw, or the number
    // of rates when the draw lies past their sum (or is exactly 100).
    template <std::ranges::input_range Rates>
    static int RandomRate(const Rates& listRate) {
        return RateIndex(listRate, RandomPercent());
    }
    static int RandomRate(std::initializer_list<float> listRate) { return RateIndex(listRate, RandomPercent()); }

    // The weighted index for a given draw r: the first i with sum(rate[0..i)) <= r < sum(rate[0..i]).
    template <std::ranges::input_range Rates>
    static int RateIndex(const Rates& listRate, float r) {
        float low = 0;
        int index = 0;
        for (const auto& rate : listRate) {
            float high = low + static_cast<float>(rate);
            if (low <= r && r < high) return index;
            low = high;
            ++index;
        }
        return index;
    }

    // An integer in [start, end) that is not in excepts. When every value of the range is excluded
    // it logs and returns start rather than drawing forever.
    static int RandomRangeExcept(int start, int end, const std::vector<int>& excepts);

    // A uniformly chosen element; the element type's default for an empty list.
    template <class T>
    static T RandomInList(const std::vector<T>& listRandom) {
        if (listRandom.empty()) return T{};
        return listRandom[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listRandom.size())))];
    }

    // Uniform in [0, 100] with both ends reachable: a whole number of steps, scaled.
    static float RandomPercent() { return PercentOfStep(engine::Random::Range(0, kPercentSteps + 1)); }

    // Steps of the percentage draw: 0 is 0 %, kPercentSteps is exactly 100 %.
    static constexpr int kPercentSteps = 1 << 24;
    static float PercentOfStep(int step) { return static_cast<float>(double(step) * 100.0 / kPercentSteps); }
};

}  // namespace Zav::Common
