#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;
class Texture;

// A string drawn with a TrueType font (Andika unless another is set). It is rasterised at the
// size it covers on screen, so it stays crisp, as a white texture tinted by the colour; the texture
// is kept until the text, its pixel size, wrapping width or alignment changes.
class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    // Row (upper, middle, lower) by column (left, center, right).
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                           LowerCenter, LowerRight };

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Em size in canvas units.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    // Whether lines break at the rect's width (they always break at newlines).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

    // The texture of the last paint, null before it or when there is nothing to show.
    const Texture* RenderedTexture() const { return texture_.get(); }

    void Paint(CanvasPainter& painter, float groupAlpha) override;

private:
    struct RenderKey {
        std::string text;
        const Font* font = nullptr;
        int pixels = 0;
        int wrapPixels = 0;
        int column = 0;
    };

    // The alignment's row (0 upper .. 2 lower) and column (0 left .. 2 right).
    int Row() const;
    int Column() const;
    Font* ResolveFont();
    // Rasterises the text if the key changed since the last time.
    void EnsureTexture(int pixels, int wrapPixels);

    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrap_ = true;
    std::shared_ptr<Font> font_;
    bool defaultFontTried_ = false;

    std::unique_ptr<Texture> texture_;
    RenderKey rendered_;
};

}  // namespace engine
