#include "engine/render/SvgDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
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

// Cairo's pixels are premultiplied 0xAARRGGBB words; textures hold straight R, G, B, A bytes. Most
// pixels of a picture are opaque or empty and only swap channels; the rest divide by their alpha
// through a table of rounded 16.16 reciprocals.
uint32_t ToStraightRgba(uint32_t argb) {
    static const std::array<uint32_t, 256> kReciprocal = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t a = 1; a < 256; ++a) table[a] = ((255u << 16) + a / 2) / a;
        return table;
    }();
    uint32_t a = argb >> 24;
    if (a == 0) return 0;
    uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    if (a != 255) {
        uint32_t scale = kReciprocal[a];
        auto channel = [scale](uint32_t premultiplied) {
            return std::min<uint32_t>(255, (premultiplied * scale + (1u << 15)) >> 16);
        };
        r = channel(r), g = channel(g), b = channel(b);
    }
    return (a << 24) | (b << 16) | (g << 8) | r;
}

// The root element's data-max-scale: 0 when it has none, NaN when it is not a positive number.
float RootMaxScale(const std::string& svgText) {
    size_t root = svgText.find("<svg");
    size_t end = root == std::string::npos ? root : svgText.find('>', root);
    if (end == std::string::npos) return 0;
    std::string_view tag = std::string_view(svgText).substr(root, end - root);
    constexpr std::string_view kName = "data-max-scale=";
    size_t at = tag.find(kName);
    if (at == std::string_view::npos || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) return 0;
    std::string_view value = tag.substr(at + kName.size());
    if (value.empty() || (value[0] != '"' && value[0] != '\'')) return NAN;
    size_t close = value.find(value[0], 1);
    if (close == std::string_view::npos) return NAN;
    std::string number(value.substr(1, close - 1));
    char* parsed = nullptr;
    float scale = std::strtof(number.c_str(), &parsed);
    bool whole = !number.empty() && parsed == number.c_str() + number.size();
    return whole && std::isfinite(scale) && scale > 0 ? scale : NAN;
}

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::Parse(const std::string& svgText, const std::string& origin,
                                                std::string* failure) {
    auto fail = [&](std::string line) {
        if (failure) {
            *failure = std::move(line);
        } else {
            Log::Error("{}", line);
        }
        return nullptr;
    };
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        return fail(fmt::format("Sprite '{}' is not a readable SVG: {}", origin, why));
    }
    rsvg_handle_set_dpi(handle, kDotsPerInch);
    glm::vec2 size = DocumentSize(handle);
    if (!(size.x > 0 && size.y > 0)) {
        g_object_unref(handle);
        return fail(fmt::format("Sprite '{}' has no width and height (nor a viewBox) to give its size", origin));
    }
    float maxScale = RootMaxScale(svgText);
    if (std::isnan(maxScale)) {
        g_object_unref(handle);
        return fail(fmt::format("Sprite '{}' has a data-max-scale that is not a positive number", origin));
    }
    auto document = std::unique_ptr<SvgDocument>(new SvgDocument(handle, size, origin));
    document->maxScale_ = maxScale;
    return document;
}

SvgDocument::SvgDocument(void* handle, glm::vec2 nativeSize, std::string origin)
    : handle_(handle), nativeSize_(nativeSize), origin_(std::move(origin)) {}

SvgDocument::~SvgDocument() { g_object_unref(AsRsvg(handle_)); }

std::unique_ptr<Texture> SvgDocument::Rasterize(int width, int height, std::string* failure) const {
    std::string why;
    std::vector<uint32_t> pixels = RasterizePixels(width, height, &why);
    if (why.empty()) return std::make_unique<Texture>(width, height, std::move(pixels));
    if (failure) {
        *failure = std::move(why);
    } else {
        Log::Error("{}", why);
    }
    return nullptr;
}

std::vector<uint32_t> SvgDocument::RasterizePixels(int width, int height, std::string* failure) const {
    auto fail = [&](std::string line) {
        if (failure) {
            *failure = std::move(line);
        } else {
            Log::Error("{}", line);
        }
    };
    // Cairo draws straight into the pixels (cleared, as it expects), which then turn straight in
    // place: no second picture to allocate and copy.
    std::vector<uint32_t> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    std::lock_guard<std::mutex> turn(mutex_);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        fail(fmt::format("Sprite '{}': no memory for a {}x{} picture", origin_, width, height));
        cairo_surface_destroy(surface);
        return pixels;
    }
    cairo_t* cr = cairo_create(surface);
    // Stretch the document's own size onto the requested pixels, on each axis independently.
    cairo_scale(cr, width / double(nativeSize_.x), height / double(nativeSize_.y));
    RsvgRectangle viewport{0, 0, nativeSize_.x, nativeSize_.y};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(AsRsvg(handle_), cr, &viewport, &error)) {
        fail(fmt::format("Sprite '{}' did not render: {}", origin_, error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    for (uint32_t& pixel : pixels) pixel = ToStraightRgba(pixel);
    return pixels;
}

}  // namespace engine
