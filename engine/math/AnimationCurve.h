#pragma once

#include <vector>

namespace engine {

class Reflector;

// One key of a curve: a value at a time, with the slopes (value per unit of time) the curve leaves
// the key with towards the next key and arrives with from the previous one.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    void Reflect(Reflector& r);
};

// A curve through keyframes, cubic Hermite between neighbouring keys. Before the first key it holds
// the first value, after the last key the last value; a curve without keys is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value everywhere.
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Inserts a key in time order; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);

    // Authored as {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}.
    void Reflect(Reflector& r);

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
