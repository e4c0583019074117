/*
 * Turns a sprite into a tappable app icon, with the last part of the sprite's path serving as the
 * package id. InitItem sets the picture and the id and attaches the click listener, so taps do
 * nothing before it has run. A tap then goes through the parental gate to OpenApp, which tries the
 * installed app before the store page.
 */
#include "src/services/network/ItemCrossPromo.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AppLauncher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/services/network/ParentalGate.h"

using engine::sdk::AppLauncher;

void ItemCrossPromo::Reflect(engine::Reflector& r) {
    r.Field("buttonIcon", buttonIcon, engine::FieldFlags::Required);
    r.Field("icon", icon, engine::FieldFlags::Required);
    r.Field("packageName", packageName);
}

std::string ItemCrossPromo::StoreUrl(const std::string& packageId) {
    std::string url = PlayStoreUrl;
    return url.replace(url.find("{}"), 2, packageId);
}

std::string ItemCrossPromo::SpriteName(const engine::Sprite& sprite) {
    const std::string& path = sprite.Path();
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.find_last_of('/') + 1);
}

void ItemCrossPromo::InitItem(std::shared_ptr<engine::Sprite> img) {
    // The name has to be read before img is moved into the image below. A null img leaves the id
    // empty, which OpenApp refuses with a warning.
    packageName = img ? SpriteName(*img) : std::string();
    if (engine::Image* image = icon.Get()) image->SetSprite(std::move(img));
    engine::Button* button = buttonIcon.Get();
    if (!button) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(this, &ItemCrossPromo::OnClickIcon);
}

void ItemCrossPromo::OnClickIcon() {
    // The gate covers the canvas the icon is drawn on.
    auto* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    engine::Transform* parent = canvas ? canvas->GetTransform() : GetTransform();
    // The item may be destroyed while the gate is open, so the callback holds a Ref and does
    // nothing once that is null.
    ParentalGate::Open(parent, [self = engine::Ref<ItemCrossPromo>(this)] {
        if (ItemCrossPromo* item = self.Get()) item->OpenApp();
    });
}

void ItemCrossPromo::OpenApp() {
    if (packageName.empty()) {
        engine::Log::Warning("ItemCrossPromo: {} names no app to open", GetGameObject()->Path());
        return;
    }
    if (AppLauncher::LaunchApp(packageName)) return;
    AppLauncher::OpenUrl(StoreUrl(packageName));
}
