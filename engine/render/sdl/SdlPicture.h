#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class DrawList;
class RenderBackend;

// Pictures made away from the screen: a draw list drawn onto a transparent image of its own, and such
// pixels encoded as a PNG file in memory.
class SdlPicture {
public:
    // Draws list onto a transparent image of size pixels (RGBA rows from the top, straight alpha) with
    // backend, which keeps its uploaded textures; without one, with a software renderer of its own
    // (no window or video driver needed). False, with the reason in error, when it cannot.
    static bool Rasterise(RenderBackend* backend, const DrawList& list, glm::ivec2 size, std::vector<uint32_t>& rgba,
                          std::string& error);
    // The bytes of a PNG file of those pixels; empty, with the reason in error, when it cannot be made.
    static std::optional<std::string> EncodePng(const std::vector<uint32_t>& rgba, glm::ivec2 size,
                                                std::string& error);
};

}  // namespace engine
