#pragma once

#include <cstdint>

namespace engine {

// The Penner easing curves. A tween stores one of these, not a curve object.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace easing {

// Overshoot of the Back eases and amplitude of the Elastic eases.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction at t (0..1 of the duration). overshoot shapes Back (how far past the ends it
// swings) and is the amplitude of Elastic; period is the Elastic oscillation period as a fraction of
// the duration, 0 meaning the usual 0.3 (0.45 for InOutElastic).
float Curve(Ease ease, float t, float overshoot, float period);

// The game's usual curve, which the frame walk inlines.
inline constexpr float OutQuad(float t) { return t * (2 - t); }

// The two most used curves are inline: tweens call this once per frame each.
inline float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0) {
    if (ease == Ease::OutQuad) return OutQuad(t);
    if (ease == Ease::Linear) return t;
    return Curve(ease, t, overshoot, period);
}

}  // namespace easing
}  // namespace engine
