#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Texture;

// A parsed SVG document that rasterises to textures of any size.
class SvgDocument {
public:
    // Null, with a log line naming origin, when the text is not an SVG with a usable size.
    // Given failure, the line goes there instead (the log belongs to the main thread).
    static std::unique_ptr<SvgDocument> Parse(const std::string& svgText, const std::string& origin,
                                              std::string* failure = nullptr);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's width and height; one SVG unit is one canvas unit.
    glm::vec2 NativeSize() const { return nativeSize_; }
    // The most pixels per SVG unit the picture is worth, from the root element's data-max-scale (a
    // flat colour or a soft gradient looks the same stretched); 0 when it gives none.
    float MaxScale() const { return maxScale_; }
    // The whole document stretched to width x height pixels, straight (not premultiplied) alpha.
    // Null, with a log line, when the pixels cannot be made; given failure, the line goes there instead
    // (the log belongs to the main thread). Safe to call from any thread: calls take turns.
    std::unique_ptr<Texture> Rasterize(int width, int height, std::string* failure = nullptr) const;
    // The same pixels, row by row from the top; transparent ones where they cannot be made.
    std::vector<uint32_t> RasterizePixels(int width, int height, std::string* failure = nullptr) const;

private:
    SvgDocument(void* handle, glm::vec2 nativeSize, std::string origin);

    void* handle_;  // RsvgHandle, kept out of this header
    // librsvg and cairo objects are not to be used by two threads at once.
    mutable std::mutex mutex_;
    glm::vec2 nativeSize_;
    float maxScale_ = 0;
    std::string origin_;
};

}  // namespace engine
