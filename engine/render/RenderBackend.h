#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class DrawList;
class Texture;

// Turns a frame's draw list into pixels: a window, or memory in headless runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame by filling the whole output with the clear colour.
    virtual void Begin(Color clear) = 0;
    // Draws the list's commands in order, uploading textures that are new or were touched.
    virtual void Submit(const DrawList& list) = 0;
    // Shows the frame (windows) or finishes drawing it into memory (headless).
    virtual void Present() = 0;

    // Output size in pixels.
    virtual glm::ivec2 OutputSize() const = 0;
    // The current frame's pixels, row by row from the top, each RGBA in memory order R, G, B, A.
    // False (with a log line) when they cannot be read.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) = 0;
    // The same of the pixels inside area (pixels, y down), its corners rounded to whole pixels and cut
    // to the output; size is what was read. False when they cannot be read or area lies off the output.
    virtual bool ReadArea(const Rect&, std::vector<uint32_t>&, glm::ivec2&) { return false; }
    // Writes the current frame to a PNG file; false (with a log line) on failure.
    virtual bool SavePng(const std::string& path) = 0;

    // Frees the uploaded copy of a texture; the texture may upload again later.
    virtual void ReleaseTexture(const Texture& texture) = 0;

    // Draws a list onto a transparent image of its own, size pixels, away from the frame and without
    // touching it, with the textures this backend holds: RGBA rows from the top, straight alpha. False
    // (with a log line) when the backend cannot, or cannot now.
    virtual bool DrawOffscreen(const DrawList&, glm::ivec2, std::vector<uint32_t>&) { return false; }
};

}  // namespace engine
