#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PreparedPixels;
class SvgDocument;
class Worker;

// An RGBA image (premultiplied alpha is not used: straight alpha, 0xAABBGGRR per pixel in memory
// order R, G, B, A). The render backend uploads it when first drawn and again whenever Version()
// changes, so CPU-side edits (scratch masks) show up on the next frame.
//
// A texture drawn from an SVG document holds no pixels of its own: they are rasterised when the
// backend uploads it (or on a background thread ahead of that) and let go once uploaded, so its
// pixels live in one place only. The texture cache decides which of these stay uploaded.
class Texture {
public:
    Texture(int width, int height, std::vector<uint32_t> pixels);
    // width x height pixels of the whole document, rasterised on demand.
    Texture(int width, int height, std::shared_ptr<const SvgDocument> document);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes its pixels take wherever they are.
    size_t Bytes() const { return size_t(width_) * size_t(height_) * 4; }
    // The pixels in memory. A texture drawn from a document rasterises them first (transparent when
    // that fails) and keeps them until it is uploaded or evicted.
    const std::vector<uint32_t>& Pixels() const;
    // Edit pixels in place, then call Touch so the backend uploads them again.
    std::vector<uint32_t>& MutablePixels() { return pixels_; }
    void Touch() { ++version_; }
    uint64_t Version() const { return version_; }
    // Alpha 0..1 at texel (x, y), y from the top; 0 outside.
    float AlphaAt(int x, int y) const;

    // The frame it was last handed out to be drawn in (the texture cache keeps it), 0 before.
    uint64_t LastDrawnFrame() const { return lastDrawnFrame_; }

    // Whether the pixels come from a document, so they can be let go and made again.
    bool Redrawable() const { return document_ != nullptr; }
    // Starts rasterising a redrawable texture on the worker, so the upload finds its pixels ready.
    // Does nothing when they are in memory or under way already. False when the worker refused.
    bool PrepareOn(Worker& worker) const;
    // Bytes of pixels held in memory (not in the backend).
    size_t HeldBytes() const;
    // Whether pixels are in memory or being prepared (the upload will not rasterise on this thread).
    bool Prepared() const;
    // Whether it can be drawn now without rasterising or waiting: uploaded, or its pixels are made.
    bool Ready() const;
    // Called by the backend once it holds a copy: a redrawable texture lets go of its pixels.
    void Uploaded() const;
    // Lets go of the pixels in memory, a preparation under way and the backend's copy; a redrawable
    // texture makes them again when next needed.
    void Evict() const;

    // Backend bookkeeping: the uploaded copy and the version it holds. Mutable because the backend
    // uploads textures that the draw list hands it as const.
    mutable void* backendHandle = nullptr;
    mutable uint64_t uploadedVersion = 0;

private:
    friend class TextureCache;
    friend class TextureCacheList;

    int width_;
    int height_;
    mutable std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
    std::shared_ptr<const SvgDocument> document_;
    mutable std::shared_ptr<PreparedPixels> prepared_;

    // The texture cache's list, most recently drawn first, and what it knows of this texture.
    mutable const Texture* newer_ = nullptr;
    mutable const Texture* older_ = nullptr;
    mutable uint64_t lastDrawnFrame_ = 0;
    mutable bool cached_ = false;
};

}  // namespace engine
