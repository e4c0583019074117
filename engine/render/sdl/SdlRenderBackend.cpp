/*
 * Draws draw lists through an SDL_Renderer, keeps textures uploaded to it and reads finished
 * pixels back. For each command Submit uploads the texture if needed, sets the clip and then
 * either hands the triangles to SDL or, on a software renderer, goes through DrawSoftware, which
 * mixes rectangle copies with split triangles. Drawing, size queries and reading all follow the
 * renderer's current target, so an offscreen picture uses the same path as the frame. The SDL
 * handle and uploaded version live on the Texture itself, and TextureUploads tells which backend
 * owns them.
 */
#include "engine/render/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <SDL.h>
#include <glm/common.hpp>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/TriangleSplitter.h"
#include "engine/render/UprightQuad.h"
#include "engine/render/Vertex.h"

namespace engine {
namespace {

// The draw list's vertices go to SDL_RenderGeometry without conversion.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal size alone would let swapped fields through, so the offsets are checked too.
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

// Clip rectangles cover every pixel the float rectangle touches.
SDL_Rect ToPixels(Rect r) {
    // Both edges are rounded outwards before the size is taken: x 1.2 with width 2.5 spans 1.2 to
    // 3.7, giving x0 = 1, x1 = 4 and a width of 3.
    int x0 = static_cast<int>(SDL_floorf(r.x));
    int y0 = static_cast<int>(SDL_floorf(r.y));
    int x1 = static_cast<int>(SDL_ceilf(r.x + r.width));
    int y1 = static_cast<int>(SDL_ceilf(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Texture* Handle(const Texture& texture) { return static_cast<SDL_Texture*>(texture.backendHandle); }

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window) {
    // Index -1 lets SDL choose the first driver that supports the requested flags.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Info("No accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Headless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Cannot create a {}x{} headless surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("Cannot create the headless software renderer: {}", SDL_GetError());
        // No backend exists yet to own the surface, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    // Asks the renderer itself, so the software fallback of ForWindow is recognised as well as a
    // headless one. If the query fails, software_ stays false and Submit sends whole triangles.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Untextured geometry blends with the draw blend mode; textures get theirs when uploaded.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    // The order matters: textures are released while their renderer still exists, since
    // SDL_DestroyRenderer frees its textures and would leave stale handles, and the renderer goes
    // before the surface it draws into.
    TextureUploads::ReleaseAll(*this);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::Begin(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A Vertex serves here for its clamped conversion to bytes: a channel of 0.5 becomes 128.
    Vertex color;
    color.SetColor(clear);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Submit(const DrawList& list) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    int vertexCount = static_cast<int>(list.Vertices().size());
    glm::ivec2 output = OutputSize();
    const Rect screen{0, 0, float(output.x), float(output.y)};
    for (const DrawList::Command& command : list.Commands()) {
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            // A texture that cannot be uploaded costs only its own commands; the rest of the list
            // is still drawn.
            if (!Upload(*command.texture)) continue;
            texture = Handle(*command.texture);
        }
        // What the command may draw on, pixels.
        Rect bounds = screen;
        if (command.clip >= 0) {
            SDL_Rect clip = ToPixels(list.Clips()[command.clip]);
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            // The software path cuts its rectangles to these bounds itself, while triangles rely
            // on the clip set in SDL.
            bounds = Intersect(screen, Rect{float(clip.x), float(clip.y), float(clip.w), float(clip.h)});
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // Only the indices are offset; their values count from the start of the list's whole
        // vertex array.
        const int* indices = list.Indices().data() + command.firstIndex;
        bool drawn =
            software_ ? DrawSoftware(list.Vertices().data(), indices, command, texture, bounds)
                      : SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, command.indexCount) == 0;
        if (!drawn) Log::Error("Drawing {} triangles failed: {}", command.indexCount / 3, SDL_GetError());
    }
    // Leaves no clip behind for whatever uses the renderer next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// SDL's software triangles smear textures across big triangles, so those are cut into pieces; upright
// quads are copied as rectangles instead, exact at any size and without hairlines between pieces.
bool SdlRenderBackend::DrawSoftware(const Vertex* vertices, const int* indices, const DrawList::Command& command,
                                    SDL_Texture* texture, Rect bounds) {
    // Remembers any failure while the drawing goes on. The draw calls stand to the left of &&
    // below so that an earlier failure cannot skip them.
    bool drawn = true;
    split_.clear();
    // Advances by six indices for an upright quad and by three otherwise. With 9 indices that
    // start with a lone triangle, i = 0 fails the quad test, i = 3 can still match the quad in the
    // last six, and the loop ends at 9.
    for (int i = 0; i + 2 < command.indexCount;) {
        std::optional<UprightQuad> quad =
            i + 5 < command.indexCount ? UprightQuad::Of(vertices, indices + i) : std::nullopt;
        if (!quad) {
            SplitLargeTriangles(vertices, indices + i, 3, kSoftwareMaxEdge, split_);
            i += 3;
            continue;
        }
        // Pieces before the rectangle are drawn before it.
        drawn = DrawPieces(texture) && drawn;
        // A quad wholly outside the bounds draws nothing and is no failure.
        if (std::optional<UprightQuad> shown = quad->ClippedTo(bounds))
            drawn = CopyQuad(*shown, texture, command.texture) && drawn;
        i += 6;
    }
    // Draws the triangles gathered since the last quad.
    return DrawPieces(texture) && drawn;
}

bool SdlRenderBackend::DrawPieces(SDL_Texture* texture) {
    if (split_.empty()) return true;
    // The pieces are a plain run of three vertices per triangle, so no indices are passed.
    int result = SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(split_.data()),
                                    static_cast<int>(split_.size()), nullptr, 0);
    // Emptied even after a failure, so that these pieces are not drawn again with the next batch.
    split_.clear();
    return result == 0;
}

bool SdlRenderBackend::CopyQuad(const UprightQuad& quad, SDL_Texture* texture, const Texture* pixels) {
    const Vertex& c = quad.colour;
    SDL_FRect to{quad.pixels.x, quad.pixels.y, quad.pixels.width, quad.pixels.height};
    if (!texture) {
        // The fill blends because the constructor set the draw blend mode, which Begin leaves
        // alone.
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        return SDL_RenderFillRectF(renderer_, &to) == 0;
    }
    // Whole texels: SDL copies from an integer rectangle.
    float w = float(pixels->Width()), h = float(pixels->Height());
    // Edges are rounded rather than widths, so neighbouring pieces meet on the same texel. In a
    // texture 10 wide, 0 to 0.25 becomes texels 0 to 3 (2.5 rounds up) and 0.25 to 0.5 becomes 3
    // to 5.
    int x0 = static_cast<int>(std::lround(quad.texture.x * w)), y0 = static_cast<int>(std::lround(quad.texture.y * h));
    int x1 = static_cast<int>(std::lround((quad.texture.x + quad.texture.width) * w));
    int y1 = static_cast<int>(std::lround((quad.texture.y + quad.texture.height) * h));
    // A sliver can round to zero width or height, so at least one texel is asked for.
    SDL_Rect from{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int result = SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint is state of the texture, not of the copy, so it goes back to neutral for later
    // draws.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return result == 0;
}

bool SdlRenderBackend::Upload(const Texture& texture) {
    // A copy made by another backend (another renderer) cannot be drawn here: free it and upload anew.
    if (texture.backendHandle && TextureUploads::OwnerOf(texture) != this) TextureUploads::Release(texture);
    // With the version unchanged there is nothing to send; a missing handle then means that the
    // upload of this version failed.
    if (texture.uploadedVersion == texture.Version()) return texture.backendHandle != nullptr;
    // A failed upload is not retried until the pixels change, so it logs once.
    texture.uploadedVersion = texture.Version();
    // A texture whose pixels changed keeps its SDL texture and only has its contents replaced.
    if (!texture.backendHandle) {
        SDL_Texture* created = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 texture.Width(), texture.Height());
        if (!created) {
            Log::Error("Cannot upload a {}x{} texture: {}", texture.Width(), texture.Height(), SDL_GetError());
            return false;
        }
        // SDL creates textures with blending off, which would draw transparent texels as opaque.
        SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
        texture.backendHandle = created;
        TextureUploads::Track(texture, *this);
    }
    SDL_UpdateTexture(Handle(texture), nullptr, texture.Pixels().data(), texture.Width() * 4);
    // The backend's copy is the only one kept.
    texture.Uploaded();
    return true;
}

void SdlRenderBackend::ReleaseTexture(const Texture& texture) {
    if (texture.backendHandle) SDL_DestroyTexture(Handle(texture));
    // Cleared along with the texture, because Upload takes a non-null handle for a drawable copy.
    texture.backendHandle = nullptr;
    texture.uploadedVersion = 0;
}

void SdlRenderBackend::Present() {
    if (surface_) {
        // SDL may hold draw calls back in a batch; flushing writes them to the surface, which has
        // no window to be shown in.
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_RenderPresent(renderer_);
}

glm::ivec2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    // While an offscreen picture is drawn, its target is the output.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        return {w, h};
    }
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

bool SdlRenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
    glm::ivec2 output = OutputSize();
    glm::ivec2 size;
    // width and height are set only on success.
    if (!ReadArea(Rect{0, 0, float(output.x), float(output.y)}, rgba, size)) return false;
    width = size.x;
    height = size.y;
    return true;
}

// Reads the current target. In a window this belongs before Present, after which SDL does not
// guarantee the contents of the back buffer.
bool SdlRenderBackend::ReadArea(const Rect& area, std::vector<uint32_t>& rgba, glm::ivec2& size) {
    glm::ivec2 output = OutputSize();
    // Rounding both corners and then clamping keeps the part on the frame: x -3.4 with width 10
    // spans -3 to 7 and is read as 0 to 7.
    glm::ivec2 from = glm::clamp(glm::ivec2(glm::round(area.Min())), glm::ivec2(0), output);
    glm::ivec2 to = glm::clamp(glm::ivec2(glm::round(area.Max())), glm::ivec2(0), output);
    if (to.x <= from.x || to.y <= from.y) {
        Log::Error("Cannot read {}x{} pixels at ({}, {}): they lie off the {}x{} frame", area.width, area.height,
                   area.x, area.y, output.x, output.y);
        return false;
    }
    SDL_Rect rect{from.x, from.y, to.x - from.x, to.y - from.y};
    // Rows are packed without padding, four bytes a pixel. The resize happens before the read, so
    // after a failure the contents mean nothing.
    rgba.resize(size_t(rect.w) * size_t(rect.h));
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba.data(), rect.w * 4) != 0) {
        Log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
        return false;
    }
    size = {rect.w, rect.h};
    return true;
}

bool SdlRenderBackend::SavePng(const std::string& path) {
    int w = 0, h = 0;
    if (!ReadPixels(readBuffer_, w, h)) return false;
    // The surface only borrows readBuffer_, which must stay untouched until the surface is freed.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(readBuffer_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool saved = frame && IMG_SavePNG(frame, path.c_str()) == 0;
    if (!saved) Log::Error("Cannot save the screenshot '{}': {}", path, SDL_GetError());
    SDL_FreeSurface(frame);
    return saved;
}

}  // namespace engine
