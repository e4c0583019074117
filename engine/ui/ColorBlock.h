#pragma once

#include "engine/math/Color.h"

namespace engine {

class Reflector;

// The tints a selectable's target graphic takes in each state, and how it moves between them.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Hex(0xf5f5f5);
    Color pressedColor = Color::Hex(0xc8c8c8);
    Color selectedColor = Color::Hex(0xf5f5f5);
    Color disabledColor = Color::Hex(0xc8c8c8, 0.5f);
    // Multiplies every tint, 1..5.
    float colorMultiplier = 1;
    // Seconds of unscaled time a change of tint takes.
    float fadeDuration = 0.1f;

    void Reflect(Reflector& r);
};

}  // namespace engine
