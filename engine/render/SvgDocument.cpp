#include "engine/render/SvgDocument.h"

#include <algorithm>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// CSS pixels: sizes given in physical units (mm, in, pt) convert as a browser does.
constexpr double kDotsPerInch = 96;

RsvgHandle* AsRsvg(void* handle) { return static_cast<RsvgHandle*>(handle); }

// width x height when the document gives them, else its viewBox; zero when it has neither.
glm::vec2 DocumentSize(RsvgHandle* handle) {
    double width = 0, height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return {width, height};
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox) return {viewBox.width, viewBox.height};
    return {0, 0};
}

// Cairo's pixels are premultiplied 0xAARRGGBB words; textures hold straight R, G, B, A bytes.
uint32_t ToStraightRgba(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 0) return 0;
    auto channel = [a](uint32_t premultiplied) { return std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a); };
    uint32_t r = channel((argb >> 16) & 0xff);
    uint32_t g = channel((argb >> 8) & 0xff);
    uint32_t b = channel(argb & 0xff);
    return (a << 24) | (b << 16) | (g << 8) | r;
}

std::vector<uint32_t> ReadStraightPixels(cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = ToStraightRgba(row[x]);
    }
    return pixels;
}

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::Parse(const std::string& svgText, const std::string& origin) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle) {
        Log::Error("Sprite '{}' is not a readable SVG: {}", origin, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    rsvg_handle_set_dpi(handle, kDotsPerInch);
    glm::vec2 size = DocumentSize(handle);
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error("Sprite '{}' has no width and height (nor a viewBox) to give its size", origin);
        g_object_unref(handle);
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(handle, size, origin));
}

SvgDocument::SvgDocument(void* handle, glm::vec2 nativeSize, std::string origin)
    : handle_(handle), nativeSize_(nativeSize), origin_(std::move(origin)) {}

SvgDocument::~SvgDocument() { g_object_unref(AsRsvg(handle_)); }

std::unique_ptr<Texture> SvgDocument::Rasterize(int width, int height) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::Error("Sprite '{}': no memory for a {}x{} picture", origin_, width, height);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // Stretch the document's own size onto the requested pixels, on each axis independently.
    cairo_scale(cr, width / double(nativeSize_.x), height / double(nativeSize_.y));
    RsvgRectangle viewport{0, 0, nativeSize_.x, nativeSize_.y};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(AsRsvg(handle_), cr, &viewport, &error)) {
        Log::Error("Sprite '{}' did not render: {}", origin_, error ? error->message : "unknown error");
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    auto texture = std::make_unique<Texture>(width, height, ReadStraightPixels(surface, width, height));
    cairo_surface_destroy(surface);
    return texture;
}

}  // namespace engine
