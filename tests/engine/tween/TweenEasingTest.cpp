/*
 * Checks easing::Evaluate against reference curves computed here in double precision. Each row of
 * the main table pairs an Ease with a formula, and both sides are evaluated at the same five
 * points and compared within a small tolerance. Many in-out curves are built by passing their in
 * curve to InOut, while bounce and elastic have reference functions of their own. A second test
 * passes explicit shape parameters to the back and elastic eases and compares them with formulas
 * worked out for those values.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// Serves both as the overshoot of the back curves and as the amplitude of the elastic ones. The
// elastic references take asin(1 / c), which needs c to be at least 1.
constexpr double c = 1.70158;

// The reference curves written out directly from their textbook definitions, in double precision.
double OutBounceRef(double x) {
    // Four parabolas of equal steepness, the first rising to 1 and the others dipping to 0.75,
    // 0.9375 and 0.984375 between touches of 1. They join because 7.5625 is 2.75 squared. At x =
    // 0.5 the second applies: (1.375 - 1.5) squared plus 0.75 is 0.765625.
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) return 7.5625 * (x - 1.5 / 2.75) * (x - 1.5 / 2.75) + 0.75;
    if (x < 2.5 / 2.75) return 7.5625 * (x - 2.25 / 2.75) * (x - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (x - 2.625 / 2.75) * (x - 2.625 / 2.75) + 0.984375;
}

double OutElasticRef(double x) {
    // The ends are returned exactly: at x = 1 the decaying wave still has about 0.0017 left, far
    // more than the tolerance of the comparison.
    if (x == 0 || x == 1) return x;
    // The shift s makes the sine equal -1 / c at x = 0, so the wave there is -1 and the curve
    // would start from 0 without a jump.
    const double p = 0.3, s = p / (2 * kPi) * std::asin(1 / c);
    return c * std::pow(2, -10 * x) * std::sin((x - s) * 2 * kPi / p) + 1;
}

// This isn't OutElasticRef mirrored, because the shift keeps its sign when time is reversed. At x
// = 0.5 it gives about -0.053, where one minus the out curve would give about 0.022.
double InElasticRef(double x) {
    if (x == 0 || x == 1) return x;
    const double p = 0.3, s = p / (2 * kPi) * std::asin(1 / c);
    return -(c * std::pow(2, 10 * (x - 1)) * std::sin((x - 1 - s) * 2 * kPi / p));
}

double InOutElasticRef(double x) {
    if (x == 0 || x == 1) return x;
    // The longer period of 0.45 is why this curve is written out and not built with InOut from
    // InElasticRef.
    const double p = 0.45, s = p / (2 * kPi) * std::asin(1 / c);
    // Time is remapped to run from -1 to 1, with the wave growing before 0 and fading after it. At
    // t = 0 the wave is -1, so both branches give 0.5 and the halves meet.
    const double t = 2 * x - 1;
    const double wave = c * std::sin((t - s) * 2 * kPi / p);
    return t < 0 ? -0.5 * std::pow(2, 10 * t) * wave : 0.5 * std::pow(2, -10 * t) * wave + 1;
}

// Plays the in curve at double speed and half height, then its point reflection. For a cube at x =
// 0.75 that is 1 - 0.125 / 2 = 0.9375.
double InOut(double x, const std::function<double(double)>& in) {
    return x < 0.5 ? in(2 * x) / 2 : 1 - in(2 - 2 * x) / 2;
}

TEST(TweenEasingTest, EveryCurveMatchesItsFormula) {
    struct Case {
        Ease ease;
        const char* name;
        std::function<double(double)> f;
    };
    auto inBack = [](double x) { return x * x * ((c + 1) * x - c); };
    auto inBack2 = [](double x) {
        // The in-out form uses a larger overshoot, about 2.595, so InOutBack can't be built from
        // inBack.
        const double k = c * 1.525;
        return x * x * ((k + 1) * x - k);
    };
    auto inCirc = [](double x) { return 1 - std::sqrt(1 - x * x); };
    // Without the special case the curve would start at 2 to the power -10, about 0.001, and not
    // at 0.
    auto inExpo = [](double x) { return x == 0 ? 0 : std::pow(2, 10 * (x - 1)); };
    auto inBounce = [](double x) { return 1 - OutBounceRef(1 - x); };
    // Rows with a capturing lambda refer to the local curves above by reference, so the table must
    // not outlive them.
    const Case cases[] = {
        {Ease::Linear, "Linear", [](double x) { return x; }},
        {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
        {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPi / 2); }},
        {Ease::InOutSine, "InOutSine", [](double x) { return (1 - std::cos(kPi * x)) / 2; }},
        {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
        {Ease::OutQuad, "OutQuad", [](double x) { return x * (2 - x); }},
        {Ease::InOutQuad, "InOutQuad", [](double x) { return x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); }},
        {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
        {Ease::OutCubic, "OutCubic", [](double x) { return 1 + std::pow(x - 1, 3); }},
        {Ease::InOutCubic, "InOutCubic", [](double x) { return InOut(x, [](double y) { return y * y * y; }); }},
        {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
        {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
        {Ease::InOutQuart, "InOutQuart", [](double x) { return InOut(x, [](double y) { return std::pow(y, 4); }); }},
        {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
        {Ease::OutQuint, "OutQuint", [](double x) { return 1 + std::pow(x - 1, 5); }},
        {Ease::InOutQuint, "InOutQuint", [](double x) { return InOut(x, [](double y) { return std::pow(y, 5); }); }},
        {Ease::InExpo, "InExpo", inExpo},
        {Ease::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {Ease::InOutExpo, "InOutExpo", [&](double x) { return x == 0 || x == 1 ? x : InOut(x, inExpo); }},
        {Ease::InCirc, "InCirc", inCirc},
        {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {Ease::InOutCirc, "InOutCirc", [&](double x) { return InOut(x, inCirc); }},
        {Ease::InBack, "InBack", inBack},
        {Ease::OutBack, "OutBack", [](double x) { return 1 + (c + 1) * std::pow(x - 1, 3) + c * (x - 1) * (x - 1); }},
        {Ease::InOutBack, "InOutBack", [&](double x) { return InOut(x, inBack2); }},
        {Ease::InElastic, "InElastic", InElasticRef},
        {Ease::OutElastic, "OutElastic", OutElasticRef},
        {Ease::InOutElastic, "InOutElastic", InOutElasticRef},
        {Ease::InBounce, "InBounce", inBounce},
        {Ease::OutBounce, "OutBounce", OutBounceRef},
        {Ease::InOutBounce, "InOutBounce", [&](double x) { return InOut(x, inBounce); }},
    };
    for (const Case& k : cases) {
        // These points are exact in binary, so the cast to float adds no error of its own. 0.5 is
        // also where InOut changes branch.
        for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(::testing::Message() << k.name << " at " << x);
            EXPECT_NEAR(easing::Evaluate(k.ease, float(x)), k.f(x), 1e-5);
        }
    }
}

TEST(TweenEasingTest, BackAndElasticTakeTheirShapeParameters) {
    // No overshoot turns OutBack into OutCubic; a period of 1 leaves a single slow wave.
    for (float x : {0.25f, 0.5f, 0.75f}) {
        EXPECT_NEAR(easing::Evaluate(Ease::OutBack, x, 0), easing::Evaluate(Ease::OutCubic, x), 1e-6);
        // With amplitude 2 and period 1 the shift is asin(0.5) / (2 * pi), which is 1/12.
        const double s = 1 / (2 * kPi) * std::asin(1 / 2.0);
        EXPECT_NEAR(easing::Evaluate(Ease::OutElastic, x, 2, 1),
                    2 * std::pow(2, -10 * x) * std::sin((x - s) * 2 * kPi) + 1, 1e-5);
    }
    // An amplitude below 1 cannot reach the ends, so it counts as 1 with a quarter-period shift.
    EXPECT_NEAR(easing::Evaluate(Ease::OutElastic, 0.5f, 0.5f, 0.3f),
                std::pow(2, -5) * std::sin((0.5 - 0.075) * 2 * kPi / 0.3) + 1, 1e-5);
}

}  // namespace
}  // namespace engine
