#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class DrawList;

// Pictures made away from the screen: a draw list rasterised onto a transparent image of its own by
// SDL's software renderer (no window or video driver needed), and such pixels encoded as a PNG file
// in memory.
class SdlPicture {
public:
    // Draws list onto a transparent image of size pixels: RGBA rows from the top, straight alpha. False,
    // with the reason in error, when it cannot.
    static bool Rasterise(const DrawList& list, glm::ivec2 size, std::vector<uint32_t>& rgba, std::string& error);
    // The bytes of a PNG file of those pixels; empty, with the reason in error, when it cannot be made.
    static std::optional<std::string> EncodePng(const std::vector<uint32_t>& rgba, glm::ivec2 size,
                                                std::string& error);
};

}  // namespace engine
