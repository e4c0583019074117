/*
 * Renders a draw list into a temporary target texture, reads it back as straight-alpha pixels, and
 * encodes such pixels as a PNG held in a string. Rasterise picks the backend and DrawOffscreen
 * does the drawing, after which the previous render target is restored. EncodePng stands apart: it
 * gives SDL_image a custom stream whose callbacks append to a local string.
 */
#include "engine/render/sdl/SdlPicture.h"

#include <algorithm>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace engine {
namespace {

// An SDL stream that appends whatever is written to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; a smaller number would mean a failed
    // write.
    return count;
}

Sint64 StringSize(SDL_RWops* stream) { return Sint64(static_cast<std::string*>(stream->hidden.unknown.data1)->size()); }

// Only the position the writer is at can be asked for: the end.
Sint64 SeekInString(SDL_RWops* stream, Sint64 offset, int whence) {
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("a PNG in memory is written front to back");
    return StringSize(stream);
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a PNG in memory is only written");
    return 0;
}

// Frees only the stream; the string belongs to EncodePng.
int CloseStringStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The renderer blends onto transparent black, which leaves each colour multiplied by its alpha.
void UndoAlphaMultiply(std::vector<uint32_t>& rgba) {
    for (uint32_t& pixel : rgba) {
        uint32_t a = pixel >> 24;
        // Alpha 0 would divide by zero, and alpha 255 changes nothing.
        if (a == 0 || a == 255) continue;
        uint32_t out = a << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives 16384 / 128 = 128.
            // Blending's rounding can leave a channel above its alpha, hence the cap: 130 at alpha
            // 128 would give 259.
            uint32_t c = std::min<uint32_t>(255, (((pixel >> shift) & 0xff) * 255 + a / 2) / a);
            out |= c << shift;
        }
        pixel = out;
    }
}

}  // namespace

bool SdlRenderBackend::DrawOffscreen(const DrawList& list, glm::ivec2 size, std::vector<uint32_t>& rgba) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        Log::Error("Cannot draw a {}x{} picture offscreen: {}", size.x, size.y, SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // Begin, Submit and ReadPixels act on the current target, so all three must run between the
    // two target switches.
    Begin(Color::Clear());
    Submit(list);
    int width = 0, height = 0;
    bool read = ReadPixels(rgba, width, height);
    SDL_SetRenderTarget(renderer_, frame);
    SDL_DestroyTexture(target);
    if (read) UndoAlphaMultiply(rgba);
    return read;
}

bool SdlPicture::Rasterise(RenderBackend* backend, const DrawList& list, glm::ivec2 size, std::vector<uint32_t>& rgba,
                           std::string& error) {
    std::unique_ptr<SdlRenderBackend> own;
    if (!backend) {
        // One pixel is enough, because the picture gets a target texture of its own size.
        own = SdlRenderBackend::Headless(1, 1);
        backend = own.get();
    }
    if (backend && backend->DrawOffscreen(list, size, rgba)) return true;
    error = "the " + std::to_string(size.x) + "x" + std::to_string(size.y) + " picture could not be drawn";
    return false;
}

std::optional<std::string> SdlPicture::EncodePng(const std::vector<uint32_t>& rgba, glm::ivec2 size,
                                                 std::string& error) {
    // Multiplying as size_t keeps large sizes from overflowing int.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != size_t(size.x) * size_t(size.y)) {
        error = "the pixels do not fill the picture";
        return std::nullopt;
    }
    // SDL reads the pixels only; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba.data()), size.x, size.y, 32,
                                                              size.x * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    std::string png;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = StringSize;
    stream->seek = SeekInString;
    stream->read = ReadNothing;
    stream->write = AppendToString;
    stream->close = CloseStringStream;
    // The 1 makes SDL_image close the stream, which runs CloseStringStream, so it must not be
    // freed again here.
    bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!encoded) error = SDL_GetError();
    SDL_FreeSurface(surface);
    if (!encoded) return std::nullopt;
    return png;
}

}  // namespace engine
