#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"

namespace engine {

class DrawList;
class GameObject;

// A picture of one object and everything under it, drawn by the render system's layers as the screen
// shows them, but alone on a transparent image of its own and at the picture's resolution (sprites
// are rasterised for the picture's pixels, not the screen's). What it shows (the object's drawn part,
// or a given part of the screen) is scaled uniformly to the largest size that fits maxSize, so the
// picture keeps its shape. Works the same with a window, headless, or with rasterising off.
class ObjectPicture {
public:
    struct Options {
        // Pixels; each side at least 1.
        glm::ivec2 maxSize{1024, 1024};
        // The part of the screen (pixels, y down) the picture shows; unset: the object's drawn part.
        std::optional<Rect> area;
        // Text entries written into the file, (keyword, text): say who made it.
        std::vector<std::pair<std::string, std::string>> text;
    };

    // A drawn picture: RGBA rows from the top, straight alpha.
    struct Pixels {
        std::vector<uint32_t> rgba;
        glm::ivec2 size{0};
    };

    // The object's triangles mapped onto the picture, and the picture's size in pixels. False when
    // nothing of the object is drawn, the area is empty, or there is no render system.
    static bool Draw(GameObject& object, const Options& options, DrawList& list, glm::ivec2& size);
    // Draws the picture's pixels (the main thread's work). False, with the reason in error, when it cannot.
    static bool Rasterise(GameObject& object, const Options& options, Pixels& pixels, std::string& error);
    // The bytes of a PNG file of drawn pixels with the options' text entries; empty, with the reason
    // in error, when it cannot be made. Safe on any thread.
    static std::optional<std::string> EncodePng(const Pixels& pixels, const Options& options, std::string& error);
    // Asks for area (screen pixels, y down) as the next frame shows it, everything on the screen there
    // and opaque, read back once the frame is drawn: a window draws what it shows anyway, so this costs
    // a frame hardly more than the copy (a headless run draws that frame for it, its pictures at the
    // screen's sizes under the texture cache's budget). done gets the pixels on the main thread
    // (nothing, with a log line, when they cannot be read). False, with nothing asked, when there is
    // no backend to draw frames: draw the picture with Rasterise instead.
    static bool ReadNextFrame(const Rect& area, std::function<void(Pixels)> done);
    // Rasterise, then EncodePng.
    static std::optional<std::string> Png(GameObject& object, const Options& options, std::string& error);
    // Writes that PNG file so that a crash leaves the old file or the new one (SafeFile::Replace).
    // False, with the reason in error, when nothing was written.
    static bool SavePng(GameObject& object, const std::string& path, const Options& options, std::string& error);

    // The largest side a picture may have.
    static constexpr int kMaxSide = 8192;
};

}  // namespace engine
