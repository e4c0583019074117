/*
 * Maps a fraction of elapsed time to an eased fraction through one switch over the curve kinds.
 * Most helpers come as In, Out and InOut forms, where InOut plays a half-size In up to 0.5 and a
 * half-size Out after it. The functions are pure and share only constants.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of the same steepness, each shifted to its own low point. They meet at 1: at t =
// 2/2.75 the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1, and at t = 1 the last gives 0.015625 +
// 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift of the Elastic curves for amplitude a and period p (fractions of the duration). An
// amplitude below 1 cannot reach the ends, so it is raised to 1.
float ElasticShift(float& a, float p) {
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    // This shift makes the sine equal -1/a where the shifted time is 0, so multiplying by a lands
    // exactly on the end value. For a = 1 it equals p / 4, the result of the branch above. a is a
    // reference because the caller must go on with the raised amplitude.
    return p / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned exactly, since the decaying wave is only close to 0 there: 2^-10 is
    // about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s = ElasticShift(a, p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.45f;
    float s = ElasticShift(a, p);
    // Time now runs from -1 to 1 with the middle at 0, where the wave is -1 and both branches give
    // 0.5.
    t = t * 2 - 1;
    float wave = a * std::sin((t - s) * kTwoPi / p);
    if (t < 0) return -0.5f * std::exp2(10 * t) * wave;
    return 0.5f * std::exp2(-10 * t) * wave + 1;
}

// Below zero until t = c / (c + 1), about 0.63 for the default overshoot; that dip is the pull
// backwards. At t = 1 it is 1 for any c.
float InBack(float t, float c) { return t * t * ((c + 1) * t - c); }

float OutBack(float t, float c) {
    t -= 1;
    return t * t * ((c + 1) * t + c) + 1;
}

float InOutBack(float t, float c) {
    // Each half is drawn at half height, so the overshoot is enlarged to keep the swing visible.
    c *= 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((c + 1) * t - c));
    t -= 2;
    return 0.5f * (t * t * ((c + 1) * t + c) + 2);
}

float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }

float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves reach 0.5 at the middle, where the exponent is 0.
    if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
    return 1 - 0.5f * std::exp2(-20 * t + 10);
}

// max keeps the root's argument from going negative through rounding or a t beyond the range,
// which would give NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1))); }

float InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * InCirc(2 * t);
    return 0.5f * OutCirc(2 * t - 1) + 0.5f;
}

// x^n for the In curve, 1 - (1-x)^n for Out, and the two halves scaled for InOut.
float InPower(float t, int n) { return std::pow(t, float(n)); }
float OutPower(float t, int n) { return 1 - std::pow(1 - t, float(n)); }

float InOutPower(float t, int n) {
    if (t < 0.5f) return 0.5f * InPower(2 * t, n);
    return 0.5f * OutPower(2 * t - 1, n) + 0.5f;
}

}  // namespace

float Curve(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return OutQuad(t);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutCirc(t);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InBack: return InBack(t, overshoot);
        case Ease::OutBack: return OutBack(t, overshoot);
        case Ease::InOutBack: return InOutBack(t, overshoot);
        case Ease::InElastic: return InElastic(t, overshoot, period);
        case Ease::OutElastic: return OutElastic(t, overshoot, period);
        case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and gives 0.5 * (1 -
            // 0.765625), about 0.117.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine::easing
