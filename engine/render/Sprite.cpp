#include "engine/render/Sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include <glm/vec2.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SVGs rasterise at sizes in steps of 2^(1/6), about 12%, from 8 to 4096 pixels per axis, so a
// sprite whose drawn size changes a little (a tweened scale) reuses the texture it has.
constexpr int kMinBucketPixels = 8;
constexpr int kMaxBucketPixels = 4096;
constexpr float kBucketStepsPerDoubling = 6;
// One bucket step as a factor.
const float kBucketStep = std::exp2(1.f / kBucketStepsPerDoubling);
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

// Only the main thread rasterises.
double rasterisingSeconds = 0;

std::unique_ptr<Texture> Rasterise(const SvgDocument& svg, int width, int height) {
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Texture> made = svg.Rasterize(width, height);
    rasterisingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return made;
}

// Whether a texture side of cached pixels can stand in for a bucket of wanted pixels.
bool StandInFits(int cached, int wanted) {
    return cached <= SizeBucket(2.f * float(wanted)) && float(cached) * kBucketStep >= float(wanted);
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

// A rasterisation under way on the worker thread, and its result once it is done. A job the worker
// drops still finishes it, empty, so nobody waits for it in vain.
class Prepared {
public:
    Prepared(int width, int height) : width(width), height(height) {}
    void Finish(std::unique_ptr<Texture> made, std::string why) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (done_) return;
            texture_ = std::move(made);
            failure_ = std::move(why);
            done_ = true;
        }
        finished_.notify_all();
    }
    bool Done() {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }
    // Waits for the result; null when the rasterisation failed (failure says why) or was dropped.
    std::unique_ptr<Texture> Take(std::string& failure) {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
        failure = std::move(failure_);
        return std::move(texture_);
    }

    const int width, height;

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::unique_ptr<Texture> texture_;
    std::string failure_;
};

// Finishes a job's result when the job is gone, run or dropped.
struct FinishOnDrop {
    std::shared_ptr<Prepared> prepared;
    ~FinishOnDrop() { prepared->Finish(nullptr, {}); }
};

}  // namespace

struct Sprite::Impl {
    struct CachedSize {
        int width = 0;
        int height = 0;
        std::unique_ptr<Texture> texture;
        uint64_t lastDrawnFrame = 0;
    };

    // Null for sprites over a ready texture (PNGs, sheets, generated pictures). Shared with a
    // rasterisation under way on the worker thread.
    std::shared_ptr<SvgDocument> svg;
    std::shared_ptr<Texture> texture;
    std::vector<CachedSize> sizes;
    // The SVG at native size, made the first time AlphaAt asks.
    std::unique_ptr<Texture> alphaCopy;
    // The bucket last asked for, zero before the first draw.
    glm::ivec2 lastBucket{0, 0};
    // A size being rasterised ahead on the worker thread.
    std::shared_ptr<Prepared> prepared;

    const Texture* SvgTexture(int width, int height);
    void Prepare(glm::ivec2 bucket);
    // Moves a finished (or, with wait, the pending) rasterisation into the cache.
    void Adopt(bool wait);
    void Keep(int width, int height, std::unique_ptr<Texture> texture);
    CachedSize* StandIn(int width, int height);
    glm::ivec2 RasterSize(int width, int height) const;
    void MakeRoomForOneMore();
    const Texture* AlphaSource();
};

const Texture* Sprite::Impl::SvgTexture(int width, int height) {
    lastBucket = {width, height};
    Adopt(false);
    if (!StandIn(width, height) && prepared && StandInFits(prepared->width, width) &&
        StandInFits(prepared->height, height))
        Adopt(true);
    if (CachedSize* near = StandIn(width, height)) {
        near->lastDrawnFrame = Time::FrameCount();
        return near->texture.get();
    }
    glm::ivec2 size = RasterSize(width, height);
    std::unique_ptr<Texture> made = Rasterise(*svg, size.x, size.y);
    if (!made) return nullptr;
    Keep(size.x, size.y, std::move(made));
    return sizes.back().texture.get();
}

void Sprite::Impl::Keep(int width, int height, std::unique_ptr<Texture> made) {
    MakeRoomForOneMore();
    sizes.push_back({width, height, std::move(made), Time::FrameCount()});
}

void Sprite::Impl::Prepare(glm::ivec2 bucket) {
    if (!svg || bucket.x <= 0 || prepared || StandIn(bucket.x, bucket.y)) return;
    glm::ivec2 size = RasterSize(bucket.x, bucket.y);
    auto job = std::make_shared<Prepared>(size.x, size.y);
    std::shared_ptr<FinishOnDrop> finisher(new FinishOnDrop{job});
    bool posted = Preparer().Post([document = svg, finisher] {
        std::string failure;
        const Prepared& p = *finisher->prepared;
        std::unique_ptr<Texture> made = document->Rasterize(p.width, p.height, &failure);
        finisher->prepared->Finish(std::move(made), std::move(failure));
    });
    if (posted) prepared = std::move(job);
}

void Sprite::Impl::Adopt(bool wait) {
    if (!prepared) return;
    bool ready = prepared->Done();
    if (!ready && !wait) return;
    std::string failure;
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Texture> made = prepared->Take(failure);
    // Waiting for the worker is rasterising all the same, as far as this frame is concerned.
    if (!ready) rasterisingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!failure.empty()) Log::Error("{}", failure);
    if (made) Keep(prepared->width, prepared->height, std::move(made));
    prepared.reset();
}

// A cached texture drawn a little smaller (down to half) stays sharp, and one a step larger hardly
// blurs: either stands in for the bucket. The closest fit wins.
Sprite::Impl::CachedSize* Sprite::Impl::StandIn(int width, int height) {
    CachedSize* best = nullptr;
    for (CachedSize& cached : sizes) {
        if (!StandInFits(cached.width, width) || !StandInFits(cached.height, height)) continue;
        auto misfit = [&](const CachedSize& c) { return std::abs(c.width - width) + std::abs(c.height - height); };
        if (!best || misfit(cached) < misfit(*best)) best = &cached;
    }
    return best;
}

// A sprite asked for more pixels than it has cached is growing (a pop-in, a scale tween): below its
// native size it is rasterised at twice the bucket, so a growth from nothing to full size takes a
// handful of rasterisations instead of one per bucket.
glm::ivec2 Sprite::Impl::RasterSize(int width, int height) const {
    auto axis = [this](int wanted, int CachedSize::*side, float native) {
        bool growing = std::any_of(sizes.begin(), sizes.end(), [&](const CachedSize& c) { return c.*side < wanted; });
        int nativeBucket = SizeBucket(native);
        if (!growing || wanted >= nativeBucket) return wanted;
        return std::max(wanted, std::min(SizeBucket(2.f * float(wanted)), nativeBucket));
    };
    return {axis(width, &CachedSize::width, svg->NativeSize().x),
            axis(height, &CachedSize::height, svg->NativeSize().y)};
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
    if (!alphaCopy) alphaCopy = Rasterise(*svg, NativePixels(svg->NativeSize().x), NativePixels(svg->NativeSize().y));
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

double Sprite::RasterisingSeconds() { return rasterisingSeconds; }

Worker& Sprite::Preparer() {
    static Worker worker(Worker::Priority::Low);
    return worker;
}

void Sprite::PrepareLike(const Sprite& other) const { impl_->Prepare(other.impl_->lastBucket); }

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
