#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/sdk/AdsTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace engine::sdk {

// The parts of a full-screen test ad that change while it shows.
struct AdsFullscreenView {
    Ref<GameObject> root;
    // Seconds left until the ad can be closed.
    Ref<Text> countdown;
    Ref<GameObject> closeButton;
};

// The test network's pictures, built in code as UI canvases above everything else (the game's
// canvases and touch sparkles sort lower). Sizes in canvas units on a 1920x1080 reference that follows the
// screen height.
class AdsOverlay {
public:
    // Sort orders: banners above the game, full-screen ads above banners.
    static constexpr int kBannerSortOrder = 31000;
    static constexpr int kFullscreenSortOrder = 32000;
    // The banner strip, thin so it leaves the play area free.
    static constexpr float kBannerWidth = 640;
    static constexpr float kBannerHeight = 64;

    // A banner strip at the position under parent, hidden until shown; onClick runs when it is tapped.
    static GameObject* BuildBanner(GameObject* parent, BannerPosition position, Color background,
                                   std::function<void()> onClick);
    // The banner strip's background colour.
    static void SetBannerColor(GameObject* banner, Color background);
    // A full-screen ad under parent: a shade that takes every touch, a panel marked "Test ad" that
    // reports taps, and a close button, hidden until shown, that reports presses.
    static AdsFullscreenView BuildFullscreen(GameObject* parent, AdFormat format, const std::string& placement,
                                             std::function<void()> onClick, std::function<void()> onClose);
};

}  // namespace engine::sdk
