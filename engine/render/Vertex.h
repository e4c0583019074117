#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// One vertex of the draw list: screen pixels (y grows downwards), 8-bit RGBA colour, texture
// coordinates 0..1. Laid out like SDL_Vertex so the backend passes arrays straight through.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;

    // Sets the colour from channels 0..1 (clamped).
    void SetColor(Color c) {
        r = ToByte(c.r);
        g = ToByte(c.g);
        b = ToByte(c.b);
        a = ToByte(c.a);
    }
    // A colour channel 0..1 (clamped; NaN counts as 0) as a byte 0..255, rounded.
    static uint8_t ToByte(float channel) {
        if (!(channel > 0)) return 0;
        return static_cast<uint8_t>(std::min(channel, 1.f) * 255.f + 0.5f);
    }
};

}  // namespace engine
