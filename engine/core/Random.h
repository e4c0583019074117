#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's random numbers: one seeded generator, so a run with the same seed repeats itself.
class Random {
public:
    static void InitState(uint32_t seed) { Generator().seed(seed); }
    // Uniform in [min, max) for floats.
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Generator());
    }
    // Uniform in [min, max) for integers; min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Generator());
    }
    // Uniform in [0, 1).
    static float Value() { return Range(0.f, 1.f); }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator(12345u);
        return generator;
    }
};

}  // namespace engine
