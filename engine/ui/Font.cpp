#include "engine/ui/Font.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Sizes kept open per font; a text whose size is tweened opens many, the oldest close first.
constexpr size_t kMaxOpenSizes = 16;
// The size used to check that the bytes are a font at all.
constexpr int kProbePixels = 16;

bool EnsureTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error("Text cannot be drawn: SDL_ttf failed to start: {}", TTF_GetError());
    return false;
}

TTF_Font* Open(const std::vector<uint8_t>& bytes, int pixels) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
}

}  // namespace

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& origin) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* probe = bytes.empty() ? nullptr : Open(bytes, kProbePixels);
    if (!probe) {
        Log::Error("'{}' is not a readable font: {}", origin, TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->bytes_ = std::move(bytes);
    font->origin_ = origin;
    // Moving a vector keeps its buffer, so the probe still reads from memory the font owns.
    font->sizes_.emplace_back(kProbePixels, probe);
    return font;
}

std::shared_ptr<Asset> Font::Load(const std::vector<uint8_t>& bytes, const std::string& origin) {
    return FromBytes(bytes, origin);
}

Font::~Font() {
    for (auto& [pixels, font] : sizes_) TTF_CloseFont(font);
}

TTF_Font* Font::AtPixelSize(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxPixelSize);
    auto it = std::find_if(sizes_.begin(), sizes_.end(), [pixels](const auto& s) { return s.first == pixels; });
    if (it != sizes_.end()) {
        std::rotate(it, it + 1, sizes_.end());
        return sizes_.back().second;
    }
    TTF_Font* opened = Open(bytes_, pixels);
    if (!opened) {
        Log::Error("Font '{}' cannot open at {} px: {}", origin_, pixels, TTF_GetError());
        return nullptr;
    }
    if (sizes_.size() >= kMaxOpenSizes) CloseOldestSize();
    sizes_.emplace_back(pixels, opened);
    return opened;
}

void Font::CloseOldestSize() {
    TTF_CloseFont(sizes_.front().second);
    sizes_.erase(sizes_.begin());
}

}  // namespace engine
