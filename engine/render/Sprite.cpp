#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SVGs rasterise at sizes in steps of 2^(1/6), about 12%, from 8 to 4096 pixels per axis, so a
// sprite whose drawn size changes a little (a tweened scale) reuses the texture it has.
constexpr int kMinBucketPixels = 8;
constexpr int kMaxBucketPixels = 4096;
constexpr float kBucketStepsPerDoubling = 6;
// Sizes one sprite keeps rasterised at once; the least recently drawn goes first.
constexpr size_t kMaxCachedSizes = 4;

// Pixels of a bucket step, rounded up to whole pixels.
int BucketSize(int step) {
    return static_cast<int>(std::ceil(kMinBucketPixels * std::exp2(float(step) / kBucketStepsPerDoubling) - 1e-3f));
}

// The smallest bucket size holding the given number of pixels.
int SizeBucket(float pixels) {
    if (!(pixels > kMinBucketPixels)) return kMinBucketPixels;  // also catches NaN
    if (pixels >= kMaxBucketPixels) return kMaxBucketPixels;
    int step = static_cast<int>(std::ceil(kBucketStepsPerDoubling * std::log2(pixels / kMinBucketPixels)));
    // Rounding up to whole pixels may let the step below already hold the request.
    if (step > 0 && BucketSize(step - 1) >= pixels) --step;
    return std::min(kMaxBucketPixels, BucketSize(step));
}

int NativePixels(float size) { return std::clamp(static_cast<int>(std::ceil(size)), 1, kMaxBucketPixels); }

std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, const std::string& origin) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("Sprite '{}' is not a readable PNG: {}", origin, SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(size_t(rgba->w) * size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(pixels.data() + size_t(y) * size_t(rgba->w),
                   static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

struct Sprite::Impl {
    struct CachedSize {
        int width = 0;
        int height = 0;
        std::unique_ptr<Texture> texture;
        uint64_t lastDrawnFrame = 0;
    };

    // Null for sprites over a ready texture (PNGs, sheets, generated pictures).
    std::unique_ptr<SvgDocument> svg;
    std::shared_ptr<Texture> texture;
    std::vector<CachedSize> sizes;
    // The SVG at native size, made the first time AlphaAt asks.
    std::unique_ptr<Texture> alphaCopy;

    const Texture* SvgTexture(int width, int height);
    void MakeRoomForOneMore();
    const Texture* AlphaSource();
};

const Texture* Sprite::Impl::SvgTexture(int width, int height) {
    uint64_t frame = Time::FrameCount();
    for (CachedSize& cached : sizes) {
        if (cached.width != width || cached.height != height) continue;
        cached.lastDrawnFrame = frame;
        return cached.texture.get();
    }
    std::unique_ptr<Texture> made = svg->Rasterize(width, height);
    if (!made) return nullptr;
    MakeRoomForOneMore();
    sizes.push_back({width, height, std::move(made), frame});
    return sizes.back().texture.get();
}

// Textures drawn this frame may already sit in the frame's draw list, so only older ones are dropped.
void Sprite::Impl::MakeRoomForOneMore() {
    if (sizes.size() < kMaxCachedSizes) return;
    auto oldest = std::min_element(sizes.begin(), sizes.end(), [](const CachedSize& a, const CachedSize& b) {
        return a.lastDrawnFrame < b.lastDrawnFrame;
    });
    if (oldest->lastDrawnFrame != Time::FrameCount()) sizes.erase(oldest);
}

const Texture* Sprite::Impl::AlphaSource() {
    if (!svg) return texture.get();
    if (!alphaCopy) alphaCopy = svg->Rasterize(NativePixels(svg->NativeSize().x), NativePixels(svg->NativeSize().y));
    return alphaCopy.get();
}

std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& svgText, const std::string& origin) {
    std::unique_ptr<SvgDocument> svg = SvgDocument::Parse(svgText, origin);
    if (!svg) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->nativeSize_ = svg->NativeSize();
    sprite->impl_ = std::make_unique<Impl>();
    sprite->impl_->svg = std::move(svg);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::vector<uint8_t>& bytes, const std::string& origin) {
    std::shared_ptr<Texture> texture = DecodePng(bytes, origin);
    if (!texture) return nullptr;
    return FromTexture(std::move(texture), {0, 0});
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, glm::vec2 nativeSize) {
    if (!texture) {
        Log::Error("A sprite needs a texture; none was given");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    bool sized = nativeSize.x > 0 && nativeSize.y > 0;
    sprite->nativeSize_ = sized ? nativeSize : glm::vec2(texture->Width(), texture->Height());
    sprite->impl_ = std::make_unique<Impl>();
    sprite->impl_->texture = std::move(texture);
    return sprite;
}

Sprite::~Sprite() = default;

const Texture* Sprite::TextureForSize(float pixelWidth, float pixelHeight) const {
    if (!impl_->svg) return impl_->texture.get();
    return impl_->SvgTexture(SizeBucket(pixelWidth), SizeBucket(pixelHeight));
}

float Sprite::AlphaAt(glm::vec2 normalized) const {
    if (normalized.x < 0 || normalized.y < 0 || normalized.x > 1 || normalized.y > 1) return 0;
    const Texture* source = impl_->AlphaSource();
    if (!source) return 0;
    // Texture rows run from the top, sprite coordinates from the bottom.
    float u = uvRect_.x + normalized.x * uvRect_.width;
    float v = uvRect_.y + (1 - normalized.y) * uvRect_.height;
    int x = std::min(static_cast<int>(u * source->Width()), source->Width() - 1);
    int y = std::min(static_cast<int>(v * source->Height()), source->Height() - 1);
    return source->AlphaAt(x, y);
}

}  // namespace engine
