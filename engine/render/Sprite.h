#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"
#include "engine/resource/Asset.h"

namespace engine {

class Texture;
class Worker;

// A picture: an SVG rasterised at the size it is drawn (per size bucket, its pixels kept by the texture
// cache while drawn lately), or a PNG.
// For SVGs one SVG unit is one canvas unit, so the native size is the SVG's width and height.
class Sprite : public Asset {
public:
    static constexpr const char* kTypeName = "Sprite";
    const char* TypeName() const override { return kTypeName; }

    // From SVG text or PNG bytes; null with a log line naming origin when they do not decode.
    static std::shared_ptr<Sprite> FromSvg(const std::string& svgText, const std::string& origin);
    static std::shared_ptr<Sprite> FromPng(const std::vector<uint8_t>& bytes, const std::string& origin);
    // A sprite over an existing texture (sheets, scratch surfaces, generated pictures). A native size
    // with a side of zero or less means the texture's size in pixels.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, glm::vec2 nativeSize);
    ~Sprite() override;

    // Size in canvas units at native resolution (100 pixels per world unit).
    glm::vec2 NativeSize() const { return nativeSize_; }
    float PixelsPerUnit() const { return 100.f; }
    // Part of the texture used, in 0..1 texture coordinates (y down). Whole texture by default.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    // The texture to draw this sprite at about pixelWidth x pixelHeight screen pixels (each side at
    // most the screen's longest side); null when it cannot be made. It stays valid at least until the
    // end of the frame. Its pixels are made when the backend first needs them.
    const Texture* TextureForSize(float pixelWidth, float pixelHeight) const;
    // Alpha 0..1 at a point of the sprite, (0,0) bottom-left to (1,1) top-right.
    float AlphaAt(glm::vec2 normalized) const;

    // Starts rasterising, on a background thread, the texture for drawing this sprite at about
    // pixelWidth x pixelHeight, so the frame that first shows it there finds it ready (a picture the
    // scene will show later). Does nothing for sprites over a ready texture, while not preparing ahead,
    // or when such a size is cached or under way already.
    void PrepareFor(float pixelWidth, float pixelHeight) const;
    // Starts rasterising, on a background thread, this sprite at the size other was last drawn at, so
    // it is ready when it is drawn that size (an animation's next frame). Does nothing for sprites over
    // a ready texture, when other was never drawn, or when such a size is cached or already under way.
    void PrepareLike(const Sprite& other) const;
    // The low-priority thread that does it; the runtime stops it when it ends.
    static Worker& Preparer();
    // Whether PrepareLike does anything: off while frames are built but never drawn (headless runs),
    // where pixels made ahead would only take memory. On by default.
    static void SetPreparingAhead(bool on);
    // While on, a sprite drawn at a size it has no pixels for, yet has pixels ready at another size,
    // is drawn from those for the frames the background thread takes to make the new size: a picture
    // zooming or popping in never waits for the rasteriser. A large picture with no pixels at all shows
    // a small copy (a 256-pixel side) meanwhile. Windows turn it on; off by default, so a captured frame
    // shows every sprite rasterised at the size it is drawn.
    static void SetDrawingStandInsWhileRasterising(bool on);

    // Seconds the main thread spent rasterising SVGs so far in this process, or waiting for one being
    // rasterised in the background (benchmarks tell it apart from the update).
    static double RasterisingSeconds();

private:
    Sprite() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    glm::vec2 nativeSize_{0};
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
