/*
 * Turns strokes into edits of a mask: one erased flag per texel, and a texture whose alpha follows
 * those flags. The mask is built lazily, so drawing, stroking, filling and clearing each go
 * through EnsureSurface first and do nothing when it fails. Pointer events and scripted calls meet
 * in StrokeAlong, each with its own Stroke record, and go on to Stamp and SetErased. The copied
 * picture is left untouched by erasing, which is what lets a texel be restored exactly. The count
 * of erased texels is kept up to date on each edit, and comparing it before and after an edit
 * decides whether the event is raised.
 */
#include "engine/ui/ScratchSurface.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/FillGeometry.h"

namespace engine {
namespace {

// Texels at least this opaque (0..255) count for the erased fraction.
constexpr uint32_t kCountedAlpha = 128;
// Mask sides are held to this many texels, whatever is authored.
constexpr int kMaxMaskResolution = 2048;
// Masking with this drops the alpha byte and keeps the colour: 0xff336699 becomes 0x00336699.
constexpr uint32_t kColorBits = 0x00ffffffu;

uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

// Clamping s keeps the nearest point on the segment, which rounds the stroke's ends. For a = (0,
// 0), b = (10, 0) and p = (13, 4), s is 1.3 held to 1, so the result is 3² + 4² = 25. When a
// equals b, s is 0 and the distance is to that one point, which makes a dab a round spot.
float DistanceSquaredToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    float s = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    glm::vec2 d = p - (a + ab * s);
    return glm::dot(d, d);
}

// The texel index (0..count-1) that holds a coordinate given in texels.
int TexelIndex(float texels, int count) { return int(std::clamp(std::floor(texels), 0.f, float(count - 1))); }

}  // namespace

void ScratchSurface::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite_);
    r.Field("brushSize", brushSize_);
    r.Field("mode", mode_);
    r.Field("inputEnabled", inputEnabled_);
    r.Field("camera", camera_);
    // Read only while the mask is being built, so a value changed later waits until SetSprite
    // discards the texture.
    r.Field("maskResolution", maskResolution_);
}

void ScratchSurface::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Rebuilt from the new picture on next use.
    texture_.reset();
    // Both strokes end, so the first point on the new picture dabs instead of drawing a line from
    // where the old stroke stopped.
    pointer_.active = scripted_.active = false;
}

void ScratchSurface::SetCamera(Camera* camera) { camera_ = camera; }

void ScratchSurface::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    // Otherwise a drag after input is turned on again would join up with the point where it was
    // turned off. Scripted strokes go on undisturbed.
    if (!enabled) pointer_.active = false;
}

// Building the mask ------------------------------------------------------------------------------

Rect ScratchSurface::LocalRect() const {
    RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{};
}

const Texture* ScratchSurface::SurfaceTexture() { return EnsureSurface() ? texture_.get() : nullptr; }

// A non-null texture_ means that the picture copy, flags and counts are all in place. The mask
// keeps its size when the rect is resized later; Stamp and Paint stretch it over the current rect.
bool ScratchSurface::EnsureSurface() {
    if (texture_) return true;
    Rect rect = LocalRect();
    if (!(rect.width > 0 && rect.height > 0)) return false;
    float longest = float(std::clamp(maskResolution_, 1, kMaxMaskResolution));
    // One scale serves both sides, so texels stay about square: a 200 x 100 rect at resolution 256
    // gives 1.28 texels per unit and a 256 x 128 mask. The lower bound of 1 below keeps a very
    // thin rect from rounding to no rows or columns.
    float perUnit = longest / std::max(rect.width, rect.height);
    width_ = std::max(1, int(std::lround(rect.width * perUnit)));
    height_ = std::max(1, int(std::lround(rect.height * perUnit)));

    const Texture* picture = sprite_ ? sprite_->TextureForSize(float(width_), float(height_)) : nullptr;
    if (sprite_ && !picture)
        Log::Warning("ScratchSurface on {}: its sprite could not be drawn; showing flat colour",
                     GetGameObject()->Path());
    CopyPicture(picture, sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1});

    countedTexels_ =
        int(std::count_if(picture_.begin(), picture_.end(), [](uint32_t p) { return AlphaOf(p) >= kCountedAlpha; }));
    erased_.assign(picture_.size(), 0);
    erasedCounted_ = 0;
    texture_ = std::make_shared<Texture>(width_, height_, picture_);
    return true;
}

void ScratchSurface::CopyPicture(const Texture* picture, Rect uv) {
    // Opaque white is the flat colour used without a picture; DrawColor tints it in Paint.
    picture_.assign(size_t(width_) * size_t(height_), 0xffffffffu);
    if (!picture) return;
    const std::vector<uint32_t>& source = picture->Pixels();
    int sw = picture->Width(), sh = picture->Height();
    // Nearest texel of the sprite's uv rect under each mask texel's centre.
    for (int y = 0; y < height_; ++y) {
        // The half texel samples at centres: with 4 mask columns over 8 source columns and a full
        // uv rect, column 1 reads 1.5 / 4 * 8 = 3. TexelIndex keeps a uv rect that reaches the
        // border inside the source.
        int sy = TexelIndex((uv.y + (y + 0.5f) / height_ * uv.height) * sh, sh);
        for (int x = 0; x < width_; ++x) {
            int sx = TexelIndex((uv.x + (x + 0.5f) / width_ * uv.width) * sw, sw);
            picture_[size_t(y) * width_ + x] = source[size_t(sy) * sw + sx];
        }
    }
}

// Erasing and restoring --------------------------------------------------------------------------

void ScratchSurface::Fill() {
    if (EnsureSurface()) SetAll(true);
}

void ScratchSurface::Clear() {
    if (EnsureSurface()) SetAll(false);
}

void ScratchSurface::SetAll(bool erased) {
    int before = erasedCounted_;
    std::fill(erased_.begin(), erased_.end(), uint8_t(erased));
    std::vector<uint32_t>& pixels = texture_->MutablePixels();
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = erased ? picture_[i] & kColorBits : picture_[i];
    // Set outright instead of texel by texel, since the loop above wrote them all whatever their
    // earlier state.
    erasedCounted_ = erased ? countedTexels_ : 0;
    texture_->Touch();
    NotifyIfChanged(before);
}

float ScratchSurface::ErasedFraction() const {
    // A picture with no texel opaque enough to count reports 0, which also avoids dividing by
    // zero.
    return countedTexels_ > 0 ? float(erasedCounted_) / float(countedTexels_) : 0.f;
}

void ScratchSurface::StrokeTo(glm::vec2 localPoint) { StrokeAlong(scripted_, localPoint); }

void ScratchSurface::StrokeAtWorld(glm::vec3 worldPoint) { StrokeAlong(scripted_, WorldToLocal(worldPoint)); }

glm::vec2 ScratchSurface::WorldToLocal(glm::vec3 worldPoint) const {
    return glm::vec2(GetTransform()->InverseTransformPoint(worldPoint));
}

void ScratchSurface::StrokeAlong(Stroke& stroke, glm::vec2 localPoint) {
    if (!EnsureSurface()) return;
    int before = erasedCounted_;
    // A new stroke passes the same point twice, giving a dab. Later points start from the last
    // one, so fast movement leaves no gaps between samples.
    Stamp(stroke.active ? stroke.last : localPoint, localPoint);
    stroke.last = localPoint;
    stroke.active = true;
    // Called once after the whole segment, so listeners get one event per call however many texels
    // changed.
    NotifyIfChanged(before);
}

void ScratchSurface::Stamp(glm::vec2 a, glm::vec2 b) {
    float radius = brushSize_ * 0.5f;
    Rect rect = LocalRect();
    if (!(radius > 0) || !(rect.width > 0 && rect.height > 0)) return;
    // The mask stretches over the rect as it is now. Texel size in canvas units; rows count down
    // from the rect's top edge.
    glm::vec2 texel(rect.width / width_, rect.height / height_);
    float top = rect.y + rect.height;
    // The segment's box grown by the radius limits the scan. With a 200 x 100 rect centred on the
    // origin, a 256 x 128 mask and a 60 unit brush dabbing at (0, 0), columns 89..166 and rows
    // 25..102 are visited. The upper edge hi.y gives the first row, as rows run downwards. A
    // stroke wholly outside is clamped to border texels, which the distance test then rejects.
    glm::vec2 lo = glm::min(a, b) - radius, hi = glm::max(a, b) + radius;
    int x0 = TexelIndex((lo.x - rect.x) / texel.x, width_), x1 = TexelIndex((hi.x - rect.x) / texel.x, width_);
    int y0 = TexelIndex((top - hi.y) / texel.y, height_), y1 = TexelIndex((top - lo.y) / texel.y, height_);
    bool erase = mode_ == Mode::Erase;
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        float centreY = top - (y + 0.5f) * texel.y;
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 centre(rect.x + (x + 0.5f) * texel.x, centreY);
            if (DistanceSquaredToSegment(centre, a, b) > radius * radius) continue;
            changed |= SetErased(size_t(y) * width_ + x, erase);
        }
    }
    // One Touch covers the whole segment, and a pass over texels already in the wanted state
    // causes none.
    if (changed) texture_->Touch();
}

bool ScratchSurface::SetErased(size_t index, bool erased) {
    // Leaving early keeps the count right when strokes overlap: a texel is added once when erased
    // and taken off once when restored.
    if (bool(erased_[index]) == erased) return false;
    erased_[index] = uint8_t(erased);
    // Faint texels still change in the texture but leave the count alone, so rubbing only those
    // raises no event.
    if (AlphaOf(picture_[index]) >= kCountedAlpha) erasedCounted_ += erased ? 1 : -1;
    texture_->MutablePixels()[index] = erased ? picture_[index] & kColorBits : picture_[index];
    return true;
}

void ScratchSurface::NotifyIfChanged(int erasedBefore) {
    if (erasedCounted_ != erasedBefore) erasedFractionChanged_.Invoke(ErasedFraction());
}

// Drawing and input ------------------------------------------------------------------------------

void ScratchSurface::Paint(CanvasPainter& painter, float groupAlpha) {
    if (!EnsureSurface()) return;
    // The full uv range is right even for a sprite cut from a larger texture, because CopyPicture
    // has already applied the sprite's own uv rect.
    painter.AddPolygon(texture_.get(), RectPolygon(LocalRect(), Rect{0, 0, 1, 1}), DrawColor(groupAlpha));
}

bool ScratchSurface::PointerToLocal(const PointerEventData& eventData, glm::vec2& local) const {
    // A set camera takes precedence and the canvas is then not consulted. Without either the
    // result is false, and the callers leave the stroke as it was.
    if (Camera* camera = camera_.Get()) {
        local = WorldToLocal(camera->ScreenToWorldPoint(glm::vec3(eventData.position, 0)));
        return true;
    }
    Canvas* canvas = GetCanvas();
    return canvas && canvas->ScreenToLocal(GetTransform(), eventData.position, local);
}

void ScratchSurface::OnPointerDown(PointerEventData& eventData) {
    glm::vec2 local;
    if (!inputEnabled_ || !PointerToLocal(eventData, local)) return;
    // A press starts afresh even if the previous stroke saw no release, so no line is drawn across
    // from the old point.
    pointer_.active = false;
    StrokeAlong(pointer_, local);
}

void ScratchSurface::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Strokes follow the finger from the first movement, not after the drag threshold.
    if (inputEnabled_) eventData.useDragThreshold = false;
}

void ScratchSurface::OnDrag(PointerEventData& eventData) {
    glm::vec2 local;
    if (!inputEnabled_ || !PointerToLocal(eventData, local)) return;
    StrokeAlong(pointer_, local);
}

// Ends the stroke whether or not input is enabled.
void ScratchSurface::OnPointerUp(PointerEventData&) { pointer_.active = false; }

void RegisterScratchTypes() { TypeRegistry::RegisterComponent<ScratchSurface>(); }

}  // namespace engine
