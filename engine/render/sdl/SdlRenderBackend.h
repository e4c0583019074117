#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Vertex.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct UprightQuad;

// The render backend on SDL_Renderer: drawing into a window, or into an RGBA surface in memory
// for headless runs (the software renderer, which needs no video subsystem).
class SdlRenderBackend : public RenderBackend {
public:
    // Accelerated if the system offers it, else software. Null (with a log line) on failure.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window);
    // width x height pixels in memory. Null (with a log line) on failure.
    static std::unique_ptr<SdlRenderBackend> Headless(int width, int height);
    ~SdlRenderBackend() override;

    void Begin(Color clear) override;
    void Submit(const DrawList& list) override;
    void Present() override;
    glm::ivec2 OutputSize() const override;
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) override;
    bool ReadArea(const Rect& area, std::vector<uint32_t>& rgba, glm::ivec2& size) override;
    bool SavePng(const std::string& path) override;
    void ReleaseTexture(const Texture& texture) override;
    // Through a target texture of the renderer (defined beside the other pictures, SdlPicture.cpp).
    bool DrawOffscreen(const DrawList& list, glm::ivec2 size, std::vector<uint32_t>& rgba) override;

    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    // Makes sure the texture's uploaded copy matches its pixels; false when it cannot be drawn.
    bool Upload(const Texture& texture);
    // The software renderer's way with one command, inside bounds (pixels); false when SDL refused part
    // of it.
    bool DrawSoftware(const Vertex* vertices, const int* indices, const DrawList::Command& command,
                      SDL_Texture* texture, Rect bounds);
    // Draws and empties the pieces gathered so far.
    bool DrawPieces(SDL_Texture* texture);
    bool CopyQuad(const UprightQuad& quad, SDL_Texture* texture, const Texture* pixels);

    // Longest triangle edge, in pixels, that the software rasteriser draws without smearing.
    static constexpr float kSoftwareMaxEdge = 256;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless only: the memory drawn into
    bool software_ = false;
    std::vector<Vertex> split_;  // reused between frames
    std::vector<uint32_t> readBuffer_;
};

}  // namespace engine
