#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/SvgPrefetch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// SVGs rasterise at sizes in steps of 2^(1/6), about 12%, from 8 to 4096 pixels per axis, so a
// sprite whose drawn size changes a little (a tweened scale) reuses the texture it has.
constexpr int kMinBucketPixels = 8;
constexpr int kMaxBucketPixels = 4096;
constexpr int kBucketStepsPerDoubling = 6;
constexpr int kBucketCount = 9 * kBucketStepsPerDoubling + 1;  // 8 = 2^3 to 4096 = 2^12
// Sizes one sprite keeps at once; the least recently drawn goes first.
constexpr size_t kMaxCachedSizes = 4;
// The longer side of the copy a large picture shows while its full size is made: about a millisecond
// to rasterise, where a full-screen picture takes 40.
constexpr int kQuickCopyPixels = 256;

// Every bucket's pixels, rounded up to whole pixels, worked out once: a draw looks its size up
// instead of taking a logarithm and a power.
const std::array<float, kBucketCount> kBucketPixels = [] {
    std::array<float, kBucketCount> sizes{};
    for (int step = 0; step < kBucketCount; ++step)
        sizes[size_t(step)] = std::ceil(kMinBucketPixels * std::exp2(float(step) / kBucketStepsPerDoubling) - 1e-3f);
    return sizes;
}();
// One bucket step as a factor.
const float kBucketStep = std::exp2(1.f / kBucketStepsPerDoubling);

// The smallest bucket size holding the given number of pixels.
int SizeBucket(float pixels) {
    if (!(pixels > kMinBucketPixels)) return kMinBucketPixels;  // also catches NaN
    if (pixels >= kMaxBucketPixels) return kMaxBucketPixels;
    return static_cast<int>(*std::lower_bound(kBucketPixels.begin(), kBucketPixels.end(), pixels));
}

// Whether a texture side of cached pixels can stand in for a bucket of wanted pixels.
bool StandInFits(int cached, int wanted) {
    return cached <= SizeBucket(2.f * float(wanted)) && float(cached) * kBucketStep >= float(wanted);
}

glm::ivec2 QuickCopySize(const Texture& full) {
    float scale = float(kQuickCopyPixels) / float(std::max(full.Width(), full.Height()));
    return {std::max(kMinBucketPixels, int(float(full.Width()) * scale)),
            std::max(kMinBucketPixels, int(float(full.Height()) * scale))};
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

// Whether sprites rasterise ahead on the worker; off while frames are only built, never drawn.
bool preparingAhead = true;
// Whether a size not yet rasterised is drawn from another ready one while the worker makes it.
bool standInsWhileRasterising = false;

}  // namespace

struct Sprite::Impl {
    // Null for sprites over a ready texture (PNGs, sheets, generated pictures). Shared with the
    // textures drawn from it and with rasterisations under way on the worker thread.
    std::shared_ptr<SvgDocument> svg;
    std::shared_ptr<Texture> texture;
    // The sizes this sprite was drawn at lately; their pixels come and go with the texture cache.
    std::vector<std::unique_ptr<Texture>> sizes;
    // Alpha of the SVG at native size, one byte a pixel, made the first time AlphaAt asks.
    std::vector<uint8_t> alpha;
    glm::ivec2 alphaSize{0, 0};
    // The bucket last asked for, zero before the first draw.
    glm::ivec2 lastBucket{0, 0};

    const Texture* SvgTexture(int width, int height);
    void Prepare(glm::ivec2 bucket);
    Texture& Keep(glm::ivec2 size);
    Texture* StandIn(int width, int height) const;
    Texture* ClosestReady(int width, int height) const;
    glm::ivec2 RasterSize(int width, int height) const;
    glm::ivec2 DrawnBucket(float pixelWidth, float pixelHeight) const;
    void MakeRoomForOneMore();
    float SvgAlphaAt(glm::vec2 uv);
};

const Texture* Sprite::Impl::SvgTexture(int width, int height) {
    lastBucket = {width, height};
    Texture* near = StandIn(width, height);
    if (!near) near = &Keep(RasterSize(width, height));
    // Marked as drawn this frame at once: making room for a stand-in cannot drop it.
    TextureCache::Drawn(*near);
    if (!standInsWhileRasterising || !preparingAhead || near->Ready()) return near;
    Texture* shown = ClosestReady(width, height);
    // A large picture seen for the first time shows a small copy, quick to make, for those frames. It
    // is made before the full size is posted: the two take turns on the document.
    if (!shown && near->Width() * near->Height() > kQuickCopyPixels * kQuickCopyPixels) {
        shown = &Keep(QuickCopySize(*near));
        shown->Pixels();
    }
    if (!shown || !near->PrepareOn(Preparer())) return near;
    TextureCache::Drawn(*shown);
    return shown;
}

Texture& Sprite::Impl::Keep(glm::ivec2 size) {
    MakeRoomForOneMore();
    sizes.push_back(std::make_unique<Texture>(size.x, size.y, svg));
    return *sizes.back();
}

void Sprite::Impl::Prepare(glm::ivec2 bucket) {
    if (!svg || bucket.x <= 0 || !preparingAhead) return;
    Texture* ready = StandIn(bucket.x, bucket.y);
    if (!ready) ready = &Keep(RasterSize(bucket.x, bucket.y));
    // Pixels made ahead count in the cache like drawn ones, and go like them when not drawn lately.
    if (ready->PrepareOn(Preparer())) TextureCache::Drawn(*ready);
}

// A cached texture drawn a little smaller (down to half) stays sharp, and one a step larger hardly
// blurs: either stands in for the bucket. The closest fit wins.
Texture* Sprite::Impl::StandIn(int width, int height) const {
    Texture* best = nullptr;
    auto misfit = [&](const Texture& t) { return std::abs(t.Width() - width) + std::abs(t.Height() - height); };
    for (const std::unique_ptr<Texture>& cached : sizes) {
        if (!StandInFits(cached->Width(), width) || !StandInFits(cached->Height(), height)) continue;
        if (!best || misfit(*cached) < misfit(*best)) best = cached.get();
    }
    return best;
}

Texture* Sprite::Impl::ClosestReady(int width, int height) const {
    Texture* best = nullptr;
    auto misfit = [&](const Texture& t) { return std::abs(t.Width() - width) + std::abs(t.Height() - height); };
    for (const std::unique_ptr<Texture>& cached : sizes)
        if (cached->Ready() && (!best || misfit(*cached) < misfit(*best))) best = cached.get();
    return best;
}

// A sprite asked for more pixels than it has cached is growing (a pop-in, a scale tween): below its
// native size it is rasterised at twice the bucket, so a growth from nothing to full size takes a
// handful of rasterisations instead of one per bucket.
glm::ivec2 Sprite::Impl::RasterSize(int width, int height) const {
    auto axis = [this](int wanted, int (Texture::*side)() const, float native) {
        bool growing = std::any_of(sizes.begin(), sizes.end(),
                                   [&](const std::unique_ptr<Texture>& t) { return ((*t).*side)() < wanted; });
        int nativeBucket = SizeBucket(native);
        if (!growing || wanted >= nativeBucket) return wanted;
        return std::max(wanted, std::min(SizeBucket(2.f * float(wanted)), nativeBucket));
    };
    return {axis(width, &Texture::Width, svg->NativeSize().x), axis(height, &Texture::Height, svg->NativeSize().y)};
}

// Textures drawn this frame may already sit in the frame's draw list, so only older ones are dropped.
void Sprite::Impl::MakeRoomForOneMore() {
    if (sizes.size() < kMaxCachedSizes) return;
    auto oldest = std::min_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a->LastDrawnFrame() < b->LastDrawnFrame();
    });
    if ((*oldest)->LastDrawnFrame() != Time::FrameCount()) sizes.erase(oldest);
}

float Sprite::Impl::SvgAlphaAt(glm::vec2 uv) {
    if (alpha.empty()) {
        alphaSize = {NativePixels(svg->NativeSize().x), NativePixels(svg->NativeSize().y)};
        auto start = std::chrono::steady_clock::now();
        std::vector<uint32_t> pixels = svg->RasterizePixels(alphaSize.x, alphaSize.y);
        TextureCache::AddRasterisingSeconds(start);
        alpha.resize(pixels.size());
        std::transform(pixels.begin(), pixels.end(), alpha.begin(), [](uint32_t p) { return uint8_t(p >> 24); });
    }
    int x = std::min(static_cast<int>(uv.x * float(alphaSize.x)), alphaSize.x - 1);
    int y = std::min(static_cast<int>(uv.y * float(alphaSize.y)), alphaSize.y - 1);
    return alpha[size_t(y) * size_t(alphaSize.x) + size_t(x)] / 255.f;
}

std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& svgText, const std::string& origin) {
    std::unique_ptr<SvgDocument> svg = SvgPrefetch::Take(origin);
    if (!svg) svg = SvgDocument::Parse(svgText, origin);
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

// A picture blown up past the screen (a transition's zoom) shows only a part of itself: more pixels
// than the screen's longest side would cost tens of megabytes for detail nobody sees. Nor is a
// picture rasterised finer than its document is worth (a flat cover, a soft gradient): it is stretched.
glm::ivec2 Sprite::Impl::DrawnBucket(float pixelWidth, float pixelHeight) const {
    glm::vec2 most(float(std::max(Screen::Width(), Screen::Height())));
    if (float scale = svg->MaxScale(); scale > 0) most = glm::min(most, svg->NativeSize() * scale);
    return {SizeBucket(std::min(pixelWidth, most.x)), SizeBucket(std::min(pixelHeight, most.y))};
}

const Texture* Sprite::TextureForSize(float pixelWidth, float pixelHeight) const {
    if (!impl_->svg) return impl_->texture.get();
    glm::ivec2 bucket = impl_->DrawnBucket(pixelWidth, pixelHeight);
    return impl_->SvgTexture(bucket.x, bucket.y);
}

void Sprite::PrepareFor(float pixelWidth, float pixelHeight) const {
    if (impl_->svg) impl_->Prepare(impl_->DrawnBucket(pixelWidth, pixelHeight));
}

double Sprite::RasterisingSeconds() { return TextureCache::RasterisingSeconds(); }

Worker& Sprite::Preparer() {
    static Worker worker(Worker::Priority::Low);
    return worker;
}

void Sprite::SetPreparingAhead(bool on) { preparingAhead = on; }

void Sprite::SetDrawingStandInsWhileRasterising(bool on) { standInsWhileRasterising = on; }

void Sprite::PrepareLike(const Sprite& other) const { impl_->Prepare(other.impl_->lastBucket); }

float Sprite::AlphaAt(glm::vec2 normalized) const {
    if (normalized.x < 0 || normalized.y < 0 || normalized.x > 1 || normalized.y > 1) return 0;
    // Texture rows run from the top, sprite coordinates from the bottom.
    glm::vec2 uv{uvRect_.x + normalized.x * uvRect_.width, uvRect_.y + (1 - normalized.y) * uvRect_.height};
    if (impl_->svg) return impl_->SvgAlphaAt(uv);
    const Texture* source = impl_->texture.get();
    int x = std::min(static_cast<int>(uv.x * float(source->Width())), source->Width() - 1);
    int y = std::min(static_cast<int>(uv.y * float(source->Height())), source->Height() - 1);
    return source->AlphaAt(x, y);
}

}  // namespace engine
