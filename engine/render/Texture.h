#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA image in memory (premultiplied alpha is not used: straight alpha, 0xAABBGGRR per pixel
// in memory order R, G, B, A). The render backend uploads it when first drawn and again whenever
// Version() changes, so CPU-side edits (scratch masks) show up on the next frame.
class Texture {
public:
    Texture(int width, int height, std::vector<uint32_t> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    // Edit pixels in place, then call Touch so the backend uploads them again.
    std::vector<uint32_t>& MutablePixels() { return pixels_; }
    void Touch() { ++version_; }
    uint64_t Version() const { return version_; }
    // Alpha 0..1 at texel (x, y), y from the top; 0 outside.
    float AlphaAt(int x, int y) const;

    // Backend bookkeeping: the uploaded copy and the version it holds. Mutable because the backend
    // uploads textures that the draw list hands it as const.
    mutable void* backendHandle = nullptr;
    mutable uint64_t uploadedVersion = 0;

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
