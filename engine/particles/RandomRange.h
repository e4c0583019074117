#pragma once

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/reflect/Reflector.h"

namespace engine {

// A number picked uniformly between min and max each time it is drawn; equal ends give a constant.
// Authored as {"min": 1, "max": 2}.
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}

    float Pick() const { return min == max ? min : min + (max - min) * Random::Value(); }
    void Reflect(Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

// A colour picked between two colours, every channel at the same random fraction.
// Authored as {"min": "#ffffff", "max": "#ffcc00"}.
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    ColorRange() = default;
    ColorRange(Color value) : min(value), max(value) {}
    ColorRange(Color lo, Color hi) : min(lo), max(hi) {}

    Color Pick() const {
        if (min == max) return min;
        float s = Random::Value();
        return {min.r + (max.r - min.r) * s, min.g + (max.g - min.g) * s, min.b + (max.b - min.b) * s,
                min.a + (max.a - min.a) * s};
    }
    void Reflect(Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

}  // namespace engine
