#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

namespace engine::test {

// Values whose start + (end - start) in float misses the end by a rounding.
constexpr glm::vec4 kRoundingStart{-2.7f, 0.35f, 1.3f, 0.35f};
constexpr glm::vec4 kRoundingEnd{3.9f, 0.95f, -0.55f, 0.95f};

// A manager advanced by hand in steps of 1/64 s (exact in binary, so sums of steps do not drift).
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 64;

    // Advances normal tweens for seconds of scaled and unscaled time.
    void Run(float seconds, float step = kStep) {
        for (float t = 0; t < seconds - 1e-6f; t += step) tweens.Advance(UpdateType::Normal, step, step);
    }

    // A free number tween on value_ from its current value to end.
    Tween ValueTo(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    // Appends "name" to log_ when called.
    std::function<void()> Note(std::string name) {
        return [this, name] { log.push_back(name); };
    }

    Tweens tweens;
    float value = 0;
    std::vector<std::string> log;
};

}  // namespace engine::test
