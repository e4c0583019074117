#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// Scales the canvas on the same object with the screen: the canvas is laid out for a reference
// resolution and scaled to fit the actual one. With "match width or height" the scale factor is
// 2^lerp(log2(W / Rw), log2(H / Rh), match), an average in log space: match 0 follows the width,
// 1 the height. Expand uses the smaller of the two ratios (the whole reference area stays visible),
// shrink the larger.
class CanvasScaler : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasScaler";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 r);
    // 0..1: 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m);
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // Sprite pixels per world unit the layout was made for.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // Screen pixels per canvas unit on a screen of this size (pixels).
    float ScaleFactor(glm::vec2 screen) const;
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match, ScreenMatchMode mode);

protected:
    void OnEnable() override { RefreshCanvas(); }
    void OnDisable() override { RefreshCanvas(); }

private:
    void RefreshCanvas();

    glm::vec2 referenceResolution_{1920, 1080};
    float matchWidthOrHeight_ = 0;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
