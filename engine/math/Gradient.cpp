/*
 * Samples colour and alpha from two separate key lists through one shared template, then joins
 * them, with the alpha list overwriting whatever alpha the colour keys carried. Sample uses a
 * binary search, so both lists must be in time order; the constructor and Reflect sort them after
 * filling them.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"

namespace engine {
namespace {

template <class Key>
bool EarlierKey(const Key& a, const Key& b) {
    return a.time < b.time;
}

float Lerp(float a, float b, float s) { return a + (b - a) * s; }
// Overloads the float version so that Sample can call Lerp for either kind of value.
Color Lerp(const Color& a, const Color& b, float s) {
    return {Lerp(a.r, b.r, s), Lerp(a.g, b.g, s), Lerp(a.b, b.b, s), Lerp(a.a, b.a, s)};
}

// The value of a list of sorted keys at time, linear between keys and flat outside them.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get get) {
    if (keys.empty()) return none;
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& before = *(next - 1);
    float span = next->time - before.time;
    // Keys at 0.2 and 0.6 sampled at 0.3 give s = 0.1 / 0.4 = 0.25, a quarter of the way to the
    // later key.
    float s = span > 0 ? (time - before.time) / span : 1.f;
    return Lerp(get(before), get(*next), s);
}

}  // namespace

void GradientColorKey::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("time", time);
}

void GradientAlphaKey::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("time", time);
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    SortKeys();
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(colorKeys_, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    c.a = Sample(alphaKeys_, time, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

void Gradient::Reflect(Reflector& r) {
    r.Field("colorKeys", colorKeys_);
    r.Field("alphaKeys", alphaKeys_);
    SortKeys();
}

void Gradient::SortKeys() {
    // Stable, so two inner keys at one time keep their given order and form a hard step, with the
    // later one's value at that time.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), EarlierKey<GradientColorKey>);
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), EarlierKey<GradientAlphaKey>);
}

}  // namespace engine
