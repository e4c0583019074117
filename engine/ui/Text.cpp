/*
 * Draws a string by rasterising it with SDL_ttf into a white texture and painting that as one
 * tinted rectangle. Paint works out the pixel size and wrap width from the canvas scale,
 * EnsureTexture renders again only if those or the text, font or column differ from the last key,
 * and Paint then places the result in the rect by row and column. Colour and group alpha are
 * applied at painting, so changing them does not rasterise again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Texture.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Dark grey, the usual default for UI text.
constexpr Color kDefaultTextColor{0.196f, 0.196f, 0.196f, 1};

int WrappedAlign(int column) {
    static constexpr int kAligns[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    return kAligns[column];
}

// White texels keeping the rendered coverage as alpha, so the colour tints the texture.
std::unique_ptr<Texture> ToWhiteTexture(SDL_Surface* rendered) {
    // RGBA32 is defined by byte order in memory, so alpha is the fourth byte of each texel on any
    // platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    std::vector<uint32_t> pixels(size_t(rgba->w) * size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes per texel.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            uint32_t alpha = row[4 * x + 3];
            pixels[size_t(y) * size_t(rgba->w) + size_t(x)] = (alpha << 24) | 0x00ffffffu;
        }
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_unique<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

Text::Text() { SetColor(kDefaultTextColor); }
Text::~Text() = default;

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text_);
    r.Field("fontSize", fontSize_);
    r.Field("alignment", alignment_);
    r.Field("wrap", wrap_);
    r.Field("font", font_);
}

Font* Text::ResolveFont() {
    // The default font is looked up once; a failed lookup is logged and not retried every frame.
    if (font_ || defaultFontTried_) return font_.get();
    defaultFontTried_ = true;
    font_ = Resources::Load<Font>(Font::kDefaultPath);
    if (!font_)
        Log::Error("Text on '{}' has no font ('{}' did not load); it is not drawn", GetGameObject()->Path(),
                   Font::kDefaultPath);
    return font_.get();
}

// Nine alignments in rows of three: MiddleRight is 5, giving row 1 and column 2. The clamp keeps
// an out-of-range value from indexing past the table in WrappedAlign.
int Text::Row() const { return std::clamp(static_cast<int>(alignment_), 0, 8) / 3; }
int Text::Column() const { return std::clamp(static_cast<int>(alignment_), 0, 8) % 3; }

void Text::EnsureTexture(int pixels, int wrapPixels) {
    Font* font = ResolveFont();
    int column = Column();
    // Field by field, so an unchanged text costs no string copy.
    bool same = rendered_.font == font && rendered_.pixels == pixels && rendered_.wrapPixels == wrapPixels &&
                rendered_.column == column && rendered_.text == text_;
    if (same) return;
    // The key is stored before rendering is tried, so a failure is logged once and not repeated
    // each frame; a change to the key tries again.
    rendered_ = {text_, font, pixels, wrapPixels, column};
    texture_.reset();
    TTF_Font* ttf = font ? font->AtPixelSize(pixels) : nullptr;
    if (!ttf || text_.empty()) return;
    // Alignment is a setting of the TTF_Font, not an argument of the render call, so it is set
    // before each render in case another text using the font changed it.
    TTF_SetFontWrappedAlign(ttf, WrappedAlign(column));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text_.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapPixels));
    if (!surface) {
        Log::Error("Text on '{}' could not be rendered: {}", GetGameObject()->Path(), TTF_GetError());
        return;
    }
    texture_ = ToWhiteTexture(surface);
    SDL_FreeSurface(surface);
}

void Text::Paint(CanvasPainter& painter, float groupAlpha) {
    RectTransform* rt = GetRectTransform();
    float pixelsPerUnit = painter.PixelSize({1, 1}).y;
    // Written as a negated comparison so that a NaN scale is turned away too.
    if (text_.empty() || !rt || fontSize_ <= 0 || !(pixelsPerUnit > 0)) return;
    // Rasterise at the on-screen size; beyond the font's largest size the texture is scaled up.
    int pixels = std::clamp(static_cast<int>(std::lround(fontSize_ * pixelsPerUnit)), 1, Font::kMaxPixelSize);
    // For example, font size 16 at 2 pixels per unit rasterises at 32 pixels if the cap allows, so
    // a texel covers 0.5 units and a rect 100 units wide wraps at 200 texels.
    float unitsPerTexel = fontSize_ / float(pixels);
    Rect rect = rt->GetRect();
    // At least 1, because SDL_ttf takes a wrap width of 0 to mean breaking at newlines only.
    int wrapPixels = wrap_ ? std::max(1, static_cast<int>(rect.width / unitsPerTexel)) : 0;
    EnsureTexture(pixels, wrapPixels);
    if (!texture_) return;

    glm::vec2 size = glm::vec2(texture_->Width(), texture_->Height()) * unitsPerTexel;
    // The column picks none, half or all of the spare width: with 40 units spare the offset is 0,
    // 20 or 40. The row is reversed below because y grows upwards, so the upper row takes all of
    // the spare height.
    float x = rect.x + (rect.width - size.x) * 0.5f * float(Column());
    float y = rect.y + (rect.height - size.y) * 0.5f * float(2 - Row());
    painter.AddPolygon(texture_.get(), RectPolygon({x, y, size.x, size.y}, {0, 0, 1, 1}), DrawColor(groupAlpha));
}

}  // namespace engine
