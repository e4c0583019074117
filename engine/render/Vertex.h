#pragma once

#include <cstdint>

namespace engine {

// One vertex of the draw list: screen pixels (y grows downwards), 8-bit RGBA colour, texture
// coordinates 0..1. Laid out like SDL_Vertex so the backend passes arrays straight through.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

}  // namespace engine
