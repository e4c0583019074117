/*
 * Checks that an animation curve interpolates between keys with cubic Hermite tangents, sorts its
 * keys by time and holds the end values outside them. Keys are written as time, value, incoming
 * slope, outgoing slope. The Linear and Constant factories are checked through the same Evaluate
 * call.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

// Two keys with different slopes, so a wrong tangent or basis shows.
AnimationCurve Bent() { return AnimationCurve({{3, -1, 0.5f, -4}, {1, 2, 0, 3}}); }

TEST(MathAnimationCurveTest, PassesThroughEveryKey) {
    AnimationCurve curve({{0, 1, 0, 2}, {0.5f, 4, -1, 1}, {2, -3, 0, 0}});
    for (const Keyframe& k : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value) << "t=" << k.time;
}

TEST(MathAnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve curve = Bent();
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 1);
    curve.AddKey({2, 7, 0, 0});
    // The second key at time 2 takes the place of the first, so the count stays at three and the
    // value becomes 9, not 7.
    curve.AddKey({2, 9, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 3u) << "a key at an existing time replaces it";
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 9);
}

TEST(MathAnimationCurveTest, BetweenKeysFollowsTheHermiteBasis) {
    // From key (1, 2, out 3) to key (3, -1, in 0.5): span 2.
    AnimationCurve curve = Bent();
    for (float s : {0.1f, 0.25f, 0.5f, 0.8f, 0.95f}) {
        float h00 = 2 * s * s * s - 3 * s * s + 1;
        float h10 = s * s * s - 2 * s * s + s;
        float h01 = -2 * s * s * s + 3 * s * s;
        float h11 = s * s * s - s * s;
        // Slopes are per unit of time, so each tangent is multiplied by the span of 2. At s = 0.5
        // this is 1 + 0.75 - 0.5 - 0.125 = 1.125.
        float expected = h00 * 2 + h10 * 2 * 3 + h01 * -1 + h11 * 2 * 0.5f;
        EXPECT_NEAR(curve.Evaluate(1 + 2 * s), expected, 1e-5f) << "s=" << s;
    }
}

TEST(MathAnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    AnimationCurve curve = Bent();
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.001f), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1e6f), -1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0) << "no keys";
}

TEST(MathAnimationCurveTest, LinearAndConstantHelpers) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Linear takes start time, start value, end time, end value: at 3.5 the curve from (2, 10) to
    // (4, 20) is three quarters along, giving 17.5, and at 5 it holds 20.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 1, 1, 0), 0.25f, 0.75f},  {AnimationCurve::Linear(0, 1, 1, 0), 0.6f, 0.4f},
        {AnimationCurve::Linear(2, 10, 4, 20), 3.5f, 17.5f}, {AnimationCurve::Linear(2, 10, 4, 20), 5, 20},
        {AnimationCurve::Constant(0.3f), -4, 0.3f},          {AnimationCurve::Constant(0.3f), 9, 0.3f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
}

}  // namespace
}  // namespace engine
