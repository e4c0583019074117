/*
 * Evaluates a keyframe curve: a binary search finds the two keys around a time, and a cubic
 * Hermite blend gives the value between them. The search relies on keys_ being in time order, so
 * the constructor and Reflect sort after filling it, and AddKey inserts at the right place.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"

namespace engine {
namespace {

// The Hermite segment between two keys at time t, a <= t <= b.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    float span = b.time - a.time;
    if (span <= 0) return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time but s runs 0..1, hence the factor span. Values 0 and 1
    // with flat tangents at s = 0.25 give 0.1875 - 0.03125 = 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

void Keyframe::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("value", value);
    r.Field("inTangent", inTangent);
    r.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below.
    if (t1 == t0) return Constant(v1);
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after time; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierKey);
    // With time strictly between the first and last key, next is neither begin() nor end(), so
    // both keys exist.
    return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
}

void AnimationCurve::Reflect(Reflector& r) {
    r.Field("keys", keys_);
    SortKeys();
}

// Stable, so keys sharing a time keep their given order.
void AnimationCurve::SortKeys() { std::stable_sort(keys_.begin(), keys_.end(), EarlierKey); }

}  // namespace engine
