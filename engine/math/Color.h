/*
 * Holds a plain RGBA value that multiplies channel by channel, alpha included, so white leaves a
 * colour unchanged.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha 0..1.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Bits above the low 24 are ignored. 0xff8000 gives r = 1, g = 128 / 255 = 0.502, b = 0.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
