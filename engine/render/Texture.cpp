#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextureUploads.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    size_t expected = size_t(width_) * size_t(height_);
    if (pixels_.size() == expected) return;
    Log::Error("Texture of {}x{} was given {} pixels; missing ones are transparent", width, height, pixels_.size());
    pixels_.resize(expected, 0);
}

Texture::~Texture() {
    if (backendHandle) TextureUploads::Release(*this);
}

float Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return (pixels_[size_t(y) * size_t(width_) + size_t(x)] >> 24) / 255.f;
}

}  // namespace engine
