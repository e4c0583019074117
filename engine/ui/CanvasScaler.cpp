/*
 * Works out the canvas scale from the ratios of screen size to reference size, and asks the canvas
 * on the same object to refresh when a setter changes one of the inputs. The arithmetic sits in a
 * static function that takes everything it needs, so it also works without a component.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("referenceResolution", referenceResolution_);
    r.Field("matchWidthOrHeight", matchWidthOrHeight_);
    r.Field("screenMatchMode", screenMatchMode_);
    r.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
}

void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
    referenceResolution_ = r;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    matchWidthOrHeight_ = m;
    RefreshCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    RefreshCanvas();
}

float CanvasScaler::ScaleFactor(glm::vec2 screen) const {
    return ScaleFactorFor(screen, referenceResolution_, matchWidthOrHeight_, screenMatchMode_);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match, ScreenMatchMode mode) {
    // Written as a negated test so that NaN, which fails every comparison, is caught along with
    // zero and negative sizes.
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) {
        Log::Error("Canvas scaler needs positive sizes (screen {}x{}, reference {}x{}); using scale 1", screen.x,
                   screen.y, reference.x, reference.y);
        return 1;
    }
    glm::vec2 ratio = screen / reference;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = std::clamp(match, 0.f, 1.f);
    // Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), m));
}

void CanvasScaler::RefreshCanvas() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
