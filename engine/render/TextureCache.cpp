/*
 * Keeps document textures in a doubly linked list ordered by their last draw and drops the oldest
 * when their total size passes a budget. Drawn moves a known texture to the newest end or adds a
 * new one, and only an addition makes room. Each removal goes through Leave, which keeps the list,
 * the byte count and the texture's cached_ flag in step.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct CacheState {
    const Texture* newest = nullptr;
    const Texture* oldest = nullptr;
    size_t budget = TextureCache::kDefaultBudgetBytes;
    size_t bytes = 0;
    size_t peak = 0;
    size_t count = 0;
    uint64_t hits = 0;
    uint64_t misses = 0;
    // Only the main thread rasterises for a frame.
    double rasterisingSeconds = 0;
};

CacheState& Cache() {
    static CacheState state;
    return state;
}

}  // namespace

// The list's links live in the textures, so a draw costs a few pointer moves and no allocation.
class TextureCacheList {
public:
    // A missing neighbour means the texture is at that end of the list, so the list's own end
    // pointer is moved instead.
    static void Unlink(const Texture& t) {
        CacheState& s = Cache();
        (t.newer_ ? t.newer_->older_ : s.newest) = t.older_;
        (t.older_ ? t.older_->newer_ : s.oldest) = t.newer_;
        t.newer_ = t.older_ = nullptr;
    }
    // The texture must not be linked already, as both of its links are overwritten.
    static void PushNewest(const Texture& t) {
        CacheState& s = Cache();
        t.older_ = s.newest;
        t.newer_ = nullptr;
        (s.newest ? s.newest->newer_ : s.oldest) = &t;
        s.newest = &t;
    }
    static void Leave(const Texture& t) {
        CacheState& s = Cache();
        Unlink(t);
        t.cached_ = false;
        s.bytes -= t.Bytes();
        --s.count;
        // Comes last: the texture is out of the list and the totals before its pixels and uploaded
        // copy go.
        t.Evict();
    }
    // The list is in draw order, so the first texture found drawn this frame ends the search, even
    // if the total is still over budget. At the default budget twelve 1024x1024 textures of 4 MiB
    // fit exactly.
    static void MakeRoom() {
        CacheState& s = Cache();
        uint64_t frame = Time::FrameCount();
        while (s.bytes > s.budget && s.oldest && s.oldest->lastDrawnFrame_ != frame) Leave(*s.oldest);
    }
};

void TextureCache::Drawn(const Texture& texture) {
    if (!texture.Redrawable()) return;
    CacheState& s = Cache();
    // Stamped before MakeRoom runs, which keeps a texture that has just joined from being dropped
    // at once.
    texture.lastDrawnFrame_ = Time::FrameCount();
    if (texture.cached_) {
        ++s.hits;
        if (s.newest == &texture) return;
        TextureCacheList::Unlink(texture);
        TextureCacheList::PushNewest(texture);
        return;
    }
    ++s.misses;
    texture.cached_ = true;
    TextureCacheList::PushNewest(texture);
    s.bytes += texture.Bytes();
    ++s.count;
    TextureCacheList::MakeRoom();
    // Taken after making room, so it records what stayed; it passes the budget when this frame's
    // textures alone do.
    s.peak = std::max(s.peak, s.bytes);
}

void TextureCache::Forget(const Texture& texture) {
    if (texture.cached_) TextureCacheList::Leave(texture);
}

void TextureCache::EvictNotDrawnSince(uint64_t frame) {
    CacheState& s = Cache();
    while (s.oldest && s.oldest->lastDrawnFrame_ < frame) TextureCacheList::Leave(*s.oldest);
}

void TextureCache::Clear() {
    while (Cache().oldest) TextureCacheList::Leave(*Cache().oldest);
}

size_t TextureCache::BudgetBytes() { return Cache().budget; }
void TextureCache::SetBudgetBytes(size_t bytes) { Cache().budget = bytes; }
size_t TextureCache::Bytes() { return Cache().bytes; }
size_t TextureCache::PeakBytes() { return Cache().peak; }
size_t TextureCache::TextureCount() { return Cache().count; }
uint64_t TextureCache::Hits() { return Cache().hits; }
uint64_t TextureCache::Misses() { return Cache().misses; }

void TextureCache::ResetStatistics() {
    CacheState& s = Cache();
    // The peak restarts from what is held now, since those textures stay in the cache.
    s.peak = s.bytes;
    s.hits = s.misses = 0;
}

double TextureCache::RasterisingSeconds() { return Cache().rasterisingSeconds; }

void TextureCache::AddRasterisingSeconds(std::chrono::steady_clock::time_point since) {
    Cache().rasterisingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace engine
