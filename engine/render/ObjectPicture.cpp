#include "engine/render/ObjectPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngText.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlPicture.h"

namespace engine {
namespace {

// The scale at which an object is drawn to find what it covers.
constexpr float kMeasureScale = 1.f / 8;

// The screen box around everything the list draws that can be seen (a fully transparent cover, such
// as a flash waiting to rise, shows nothing and widens nothing).
std::optional<Rect> DrawnBounds(const DrawList& list) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vertex& v : list.Vertices()) {
        if (v.a == 0) continue;
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool ObjectPicture::Draw(GameObject& object, const Options& options, DrawList& list, glm::ivec2& size) {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return false;
    std::optional<Rect> shown = options.area;
    if (!shown) {
        // Measured small, so that the sprites hand out (and may prepare) only tiny textures for it.
        list.Clear();
        render->DrawObject(object, glm::mat3(glm::vec3(kMeasureScale, 0, 0), glm::vec3(0, kMeasureScale, 0), glm::vec3(0, 0, 1)), list);
        if ((shown = DrawnBounds(list)))
            *shown = Rect{shown->x / kMeasureScale, shown->y / kMeasureScale, shown->width / kMeasureScale,
                          shown->height / kMeasureScale};
    }
    if (!shown || !(shown->width > 0 && shown->height > 0)) return false;
    glm::vec2 most = glm::clamp(glm::vec2(options.maxSize), glm::vec2(1), glm::vec2(kMaxSide));
    float scale = std::min(most.x / shown->width, most.y / shown->height);
    size = glm::max(glm::ivec2(glm::round(shown->Size() * scale)), glm::ivec2(1));
    glm::mat3 screenTo(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0),
                       glm::vec3(-shown->x * scale, -shown->y * scale, 1));
    list.Clear();
    render->DrawObject(object, screenTo, list);
    return !list.Vertices().empty();
}

bool ObjectPicture::Rasterise(GameObject& object, const Options& options, Pixels& pixels, std::string& error) {
    DrawList list;
    if (!Draw(object, options, list, pixels.size)) {
        error = "nothing of '" + object.Name() + "' is drawn";
        return false;
    }
    // The frame's own backend draws it with the textures it holds already; none (a bare render
    // system) draws on a renderer of the picture's own.
    return SdlPicture::Rasterise(RenderSystem::Current()->Backend(), list, pixels.size, pixels.rgba, error);
}

bool ObjectPicture::ReadNextFrame(const Rect& area, std::function<void(Pixels)> done) {
    RenderSystem* render = RenderSystem::Current();
    if (!render || !render->Backend()) return false;
    render->AfterNextDraw([area, done = std::move(done)](RenderBackend& backend) {
        Pixels pixels;
        if (!backend.ReadArea(area, pixels.rgba, pixels.size)) {
            Log::Warning("The frame's {}x{} pixels at ({}, {}) cannot be read", area.width, area.height, area.x, area.y);
            return;
        }
        // What a window's frame holds in its alpha is nobody's: the screen shows it opaque.
        for (uint32_t& pixel : pixels.rgba) pixel |= 0xff000000u;
        done(std::move(pixels));
    });
    return true;
}

std::optional<std::string> ObjectPicture::EncodePng(const Pixels& pixels, const Options& options, std::string& error) {
    std::optional<std::string> png = SdlPicture::EncodePng(pixels.rgba, pixels.size, error);
    for (const auto& [keyword, text] : options.text) {
        if (!png) break;
        png = PngText::Insert(*png, keyword, text);
        if (!png) error = "'" + keyword + "' cannot name a PNG text entry";
    }
    return png;
}

std::optional<std::string> ObjectPicture::Png(GameObject& object, const Options& options, std::string& error) {
    Pixels pixels;
    if (!Rasterise(object, options, pixels, error)) return std::nullopt;
    return EncodePng(pixels, options, error);
}

bool ObjectPicture::SavePng(GameObject& object, const std::string& path, const Options& options, std::string& error) {
    std::optional<std::string> png = Png(object, options, error);
    return png && SafeFile::Replace(path, *png, error);
}

}  // namespace engine
