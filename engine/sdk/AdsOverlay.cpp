/*
 * Builds the test ads' screens out of UI objects and hands back the parts the caller needs to
 * drive them. Both builders start from a canvas with its own sort order, then hang images, labels
 * and click handlers below it through the local helpers. Apart from two cached sprites nothing is
 * remembered here: taps leave through the callbacks passed in, and the caller decides when a
 * banner, the countdown or the close button is visible.
 */
#include "engine/sdk/AdsOverlay.h"

#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
namespace {

constexpr Color kInk = Color::Hex(0x5a3a22);
constexpr Color kShade = Color::Hex(0x2e1c0e, 0.92f);

// The panel: a warm cream card with a thick brown outline and a flat darker shadow below it.
constexpr const char* kPanelSvg = R"(<svg xmlns="http://www.w3.org/2000/svg"
width="1200" height="720" viewBox="0 0 1200 720">
<rect x="14" y="34" width="1172" height="672" rx="70" fill="#c98a4b"/>
<rect x="14" y="14" width="1172" height="672" rx="70" fill="#fff1d6" stroke="#5a3a22" stroke-width="14"/>
<rect x="60" y="60" width="1080" height="150" rx="40" fill="#ffc94a"/>
</svg>)";

// The close button: a red-orange disc with a white cross.
constexpr const char* kCloseSvg = R"(<svg xmlns="http://www.w3.org/2000/svg"
width="140" height="140" viewBox="0 0 140 140">
<circle cx="70" cy="76" r="58" fill="#a8431f"/>
<circle cx="70" cy="68" r="58" fill="#f26b3a" stroke="#5a3a22" stroke-width="10"/>
<path d="M48 46 L92 90 M92 46 L48 90" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>
</svg>)";

// The SVG becomes a sprite on the first call, and the static pointer keeps that sprite for later
// ads.
const std::shared_ptr<Sprite>& PanelSprite() {
    static const std::shared_ptr<Sprite> sprite = Sprite::FromSvg(kPanelSvg, "test ad panel");
    return sprite;
}

const std::shared_ptr<Sprite>& CloseSprite() {
    static const std::shared_ptr<Sprite> sprite = Sprite::FromSvg(kCloseSvg, "test ad close button");
    return sprite;
}

// The defaults give a centred 100 by 100 box. The size is a size delta, added to the span between
// the anchors: with both anchors on one point it is the full size, and with anchors {0,0} and
// {1,1} a size of zero fills the parent.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100};
};

// The parent must already be in a world, since the new object is created through it. The last
// argument asks for a RectTransform, which the layout calls below rely on.
GameObject* AddUiObject(GameObject* parent, std::string name, const Placement& place) {
    GameObject* object = parent->GetWorld()->CreateGameObject(std::move(name), parent->GetTransform(), true);
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    rect->SetSizeDelta(place.size);
    return object;
}

// A root canvas of its own, laid out on the 1920x1080 reference and following the screen height.
GameObject* AddCanvas(GameObject* parent, std::string name, int sortOrder) {
    GameObject* object = AddUiObject(parent, std::move(name), {});
    object->AddComponent<Canvas>()->SetSortingOrder(sortOrder);
    // A match of 1 scales by height alone: on a screen 2160 pixels high one unit is two pixels, so
    // the 64-unit banner strip is 128 pixels high whatever the width.
    object->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    return object;
}

Text* AddLabel(GameObject* parent, std::string name, std::string text, int fontSize, const Placement& place) {
    Text* label = AddUiObject(parent, std::move(name), place)->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Text::Alignment::MiddleCenter);
    label->SetColor(kInk);
    // Taps go to the panel or strip beneath.
    label->SetRaycastTarget(false);
    return label;
}

void AddClickHandler(GameObject* object, std::function<void()> onClick) {
    object->AddComponent<Button>()->OnClick().AddListener(std::move(onClick));
}

// A placement of "shop" gives the format's name followed by " - shop"; an empty one leaves the
// name alone, without a dangling dash.
std::string Subtitle(AdFormat format, const std::string& placement) {
    std::string text = ToString(format);
    if (!placement.empty()) text += " - " + placement;
    return text;
}

}  // namespace

GameObject* AdsOverlay::BuildBanner(GameObject* parent, BannerPosition position, Color background,
                                    std::function<void()> onClick) {
    GameObject* canvas = AddCanvas(parent, "Test banner", kBannerSortOrder);
    // The value serves as both anchor and pivot, so the strip lies flush inside the screen: at 1
    // its top side touches the top, at 0 its bottom side touches the bottom.
    float edge = position == BannerPosition::TopCenter ? 1.f : 0.f;
    Placement strip{{0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0, 0}, {kBannerWidth, kBannerHeight}};
    GameObject* stripObject = AddUiObject(canvas, "Strip", strip);
    stripObject->AddComponent<Image>()->SetColor(background);
    AddClickHandler(stripObject, std::move(onClick));
    Placement fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    AddLabel(stripObject, "Label", "Test ad - banner", 36, fill);
    canvas->SetActive(false);
    return canvas;
}

void AdsOverlay::SetBannerColor(GameObject* banner, Color background) {
    if (!banner) return;
    // BuildBanner adds one Image, the strip's, so the first one found is the background.
    if (Image* strip = banner->GetComponentInChildren<Image>(true)) strip->SetColor(background);
}

AdsFullscreenView AdsOverlay::BuildFullscreen(GameObject* parent, AdFormat format, const std::string& placement,
                                              std::function<void()> onClick, std::function<void()> onClose) {
    GameObject* canvas = AddCanvas(parent, std::string("Test ad: ") + ToString(format), kFullscreenSortOrder);
    // Covers the whole screen and takes every touch, so nothing reaches the game while the ad shows.
    Placement cover{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Added before the panel so that the panel draws over it. It has no click handler, so a tap
    // beside the panel is absorbed without reporting a click.
    AddUiObject(canvas, "Shade", cover)->AddComponent<Image>()->SetColor(kShade);

    GameObject* panel = AddUiObject(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 720}});
    panel->AddComponent<Image>()->SetSprite(PanelSprite());
    AddClickHandler(panel, std::move(onClick));
    // Hangs from the panel's top edge: 68 units down and 130 high, it spans 68 to 198, inside the
    // yellow band that the SVG draws from 60 to 210.
    AddLabel(panel, "Title", "Test ad", 110, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -68}, {1000, 130}});
    AddLabel(panel, "Format", Subtitle(format, placement), 60, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10},
                                                                 {1000, 90}});
    const char* note = format == AdFormat::Rewarded ? "Close it after the countdown to get the reward"
                                                    : "A real ad would play here";
    AddLabel(panel, "Note", note, 40, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1000, 120}});

    AdsFullscreenView view;
    view.root = canvas;
    // Centred 70 units in from the panel's top right corner, so the 140-unit square ends flush
    // with both edges. The countdown and the close button share this spot, which works because
    // they are shown in turn.
    Placement corner{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, {140, 140}};
    view.countdown = AddLabel(panel, "Countdown", "", 64, corner);
    GameObject* close = AddUiObject(panel, "Close", corner);
    close->AddComponent<Image>()->SetSprite(CloseSprite());
    AddClickHandler(close, std::move(onClose));
    close->SetActive(false);
    view.closeButton = close;
    return view;
}

}  // namespace engine::sdk
