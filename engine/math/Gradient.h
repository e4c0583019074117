#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Reflector;

// A colour at a time 0..1 of a gradient (its alpha is not used).
struct GradientColorKey {
    Color color;
    float time = 0;

    void Reflect(Reflector& r);
};

// An alpha 0..1 at a time 0..1 of a gradient.
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    void Reflect(Reflector& r);
};

// Colour along 0..1: colour and alpha are interpolated linearly between their own keys, each held
// flat before its first and after its last key. Without colour keys the colour is white; without
// alpha keys the alpha is 1.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    bool Empty() const { return colorKeys_.empty() && alphaKeys_.empty(); }

    // Authored as {"colorKeys": [{"color": "#ff0000", "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}]}.
    void Reflect(Reflector& r);

private:
    void SortKeys();

    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
