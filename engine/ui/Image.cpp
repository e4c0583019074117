/*
 * Draws a sprite, or a flat colour, by turning the image's rect into a polygon for the painter.
 * DrawnRect is the shared first step: Paint builds the polygon from it and the hit test maps the
 * pointer into it, so both agree on where the sprite lies. The sprite's pixel density is combined
 * with the canvas scaler's reference density only for the native size.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite_);
    r.Field("preserveAspect", preserveAspect_);
    r.Field("imageType", type_);
    r.Field("fillMethod", fillMethod_);
    r.Field("fillOrigin", fillOrigin_);
    r.Field("fillClockwise", fillClockwise_);
    r.Field("fillAmount", fillAmount_);
    r.Field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

glm::vec2 Image::NativeSize() const {
    if (!sprite_) return glm::vec2(0);
    Canvas* canvas = GetCanvas();
    auto* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    float referencePpu = scaler ? scaler->ReferencePixelsPerUnit() : 100.f;
    // A native size of 200 at 50 pixels per unit, with a reference of 100, becomes 400 canvas
    // units.
    return sprite_->NativeSize() * (referencePpu / sprite_->PixelsPerUnit());
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite_ || !rect) return;
    rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
}

Rect Image::FitAspect(Rect rect, glm::vec2 spriteSize, glm::vec2 pivot) {
    // Empty or NaN sizes have no usable ratio, so the rect comes back unchanged.
    if (!(spriteSize.x > 0 && spriteSize.y > 0 && rect.width > 0 && rect.height > 0)) return rect;
    float spriteRatio = spriteSize.x / spriteSize.y;
    float rectRatio = rect.width / rect.height;
    // A 2:1 sprite in a 100x100 rect keeps the width and becomes 50 high; pivot.y 0.5 then raises
    // y by 25, and pivot.y 0 leaves it at the bottom.
    if (spriteRatio > rectRatio) {
        float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

Rect Image::DrawnRect() const {
    RectTransform* rect = GetRectTransform();
    if (!rect) return {};
    if (!preserveAspect_ || !sprite_) return rect->GetRect();
    return FitAspect(rect->GetRect(), sprite_->NativeSize(), rect->Pivot());
}

void Image::Paint(CanvasPainter& painter, float groupAlpha) {
    Rect rect = DrawnRect();
    const Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    if (sprite_) {
        // Measured from the whole drawn rect, so the requested texture size does not change with
        // the fill amount.
        glm::vec2 pixels = painter.PixelSize(rect.Size());
        texture = sprite_->TextureForSize(pixels.x, pixels.y);
        // A sprite that could not be rasterised draws nothing rather than a white box.
        if (!texture) return;
        uv = sprite_->UvRect();
    }
    FanPolygon polygon = type_ == Type::Filled
                             ? FillPolygon(rect, uv, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_)
                             : RectPolygon(rect, uv);
    // A fill amount of 0 gives a polygon without points, which AddPolygon drops.
    painter.AddPolygon(texture, polygon, DrawColor(groupAlpha));
}

bool Image::IsRaycastLocationValid(glm::vec2 localPoint) const {
    if (alphaHitTestMinimumThreshold_ <= 0 || !sprite_) return true;
    Rect drawn = DrawnRect();
    // An empty rect counts as a miss, which also keeps the division below from dividing by zero.
    if (drawn.width <= 0 || drawn.height <= 0) return false;
    // Relative to the drawn rect, so points in the margin left by preserveAspect fall outside
    // 0..1.
    glm::vec2 normalized = (localPoint - drawn.Min()) / drawn.Size();
    return sprite_->AlphaAt(normalized) >= alphaHitTestMinimumThreshold_;
}

}  // namespace engine
