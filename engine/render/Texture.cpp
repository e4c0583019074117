/*
 * Holds a texture's pixels, either given outright or made on demand from an SVG document. For the
 * second kind, PrepareOn can queue the work on a worker, Pixels takes that result or rasterises on
 * the calling thread, and Uploaded lets the pixels go once the backend has its copy. An empty
 * pixels_ marks a document texture as not rasterised, so the cycle can start again after Evict.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Worker.h"
#include "engine/render/PreparedPixels.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureUploads.h"

namespace engine {
namespace {

// Finishes a job's pixels when the job is gone, run or dropped.
struct FinishOnDrop {
    std::shared_ptr<PreparedPixels> prepared;
    ~FinishOnDrop() { prepared->Finish({}, {}); }
};

}  // namespace

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    size_t expected = size_t(width_) * size_t(height_);
    if (pixels_.size() == expected) return;
    Log::Error("Texture of {}x{} was given {} pixels; missing ones are transparent", width, height, pixels_.size());
    // Surplus pixels are cut off too: a 4x4 texture given 10 pixels gains 6 zeros, given 20 it
    // loses 4.
    pixels_.resize(expected, 0);
}

// At least 1x1, because Pixels takes an empty vector to mean that nothing has been rasterised yet.
Texture::Texture(int width, int height, std::shared_ptr<const SvgDocument> document)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), document_(std::move(document)) {}

Texture::~Texture() {
    // Forget comes first, while the links and size it reads still exist; the next line covers
    // textures the cache does not hold.
    TextureCache::Forget(*this);
    if (backendHandle) TextureUploads::Release(*this);
}

const std::vector<uint32_t>& Texture::Pixels() const {
    if (!document_ || !pixels_.empty()) return pixels_;
    std::string failure;
    // Not started yet on the worker: made here rather than after everything queued before it.
    if (prepared_ && prepared_->Claim()) prepared_.reset();
    if (prepared_) {
        auto start = std::chrono::steady_clock::now();
        bool ready = prepared_->Done();
        pixels_ = prepared_->Take(failure);
        prepared_.reset();
        // Waiting for the worker is rasterising all the same, as far as this frame is concerned.
        if (!ready) TextureCache::AddRasterisingSeconds(start);
    }
    // Not prepared, not started on the worker yet, or dropped as the worker stopped.
    if (pixels_.empty() && failure.empty()) {
        auto start = std::chrono::steady_clock::now();
        pixels_ = document_->RasterizePixels(width_, height_, &failure);
        TextureCache::AddRasterisingSeconds(start);
    }
    if (!failure.empty()) Log::Error("{}", failure);
    // After a failure this still fills the vector, so later calls return transparent pixels
    // instead of trying and logging again.
    pixels_.resize(size_t(width_) * size_t(height_), 0);
    return pixels_;
}

float Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Alpha is the top byte: 0x80 gives 128 / 255, about 0.5. On a document texture this may
    // rasterise the whole picture.
    return (Pixels()[size_t(y) * size_t(width_) + size_t(x)] >> 24) / 255.f;
}

bool Texture::PrepareOn(Worker& worker) const {
    if (!document_ || Prepared() || (backendHandle && uploadedVersion == version_)) return true;
    auto job = std::make_shared<PreparedPixels>();
    std::shared_ptr<FinishOnDrop> finisher(new FinishOnDrop{job});
    // The job captures the document and size, not this texture, which may die before the job runs.
    bool posted = worker.Post([document = document_, finisher, width = width_, height = height_] {
        if (!finisher->prepared->Claim()) return;
        std::string failure;
        std::vector<uint32_t> pixels = document->RasterizePixels(width, height, &failure);
        finisher->prepared->Finish(std::move(pixels), std::move(failure));
    });
    // A refused job leaves prepared_ unset, so Pixels rasterises on its own thread.
    if (posted) prepared_ = std::move(job);
    return posted;
}

bool Texture::Prepared() const { return !pixels_.empty() || prepared_; }

bool Texture::Ready() const {
    return !document_ || !pixels_.empty() || (backendHandle && uploadedVersion == version_) ||
           (prepared_ && prepared_->Done());
}

void Texture::Uploaded() const {
    if (!document_) return;
    // Swapped out, not cleared: clearing keeps the memory.
    std::vector<uint32_t>().swap(pixels_);
    prepared_.reset();
}

size_t Texture::HeldBytes() const { return pixels_.capacity() * sizeof(uint32_t); }

void Texture::Evict() const {
    if (!document_) return;
    Uploaded();
    if (backendHandle) TextureUploads::Release(*this);
}

}  // namespace engine
