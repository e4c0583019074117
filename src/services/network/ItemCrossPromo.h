#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

// One icon of the cross-promotion panel. A tap asks a grown-up to pass the parental gate first,
// then opens the app if it is installed, else its page in the app store.
class ItemCrossPromo : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ItemCrossPromo";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The store's app page; {} stands for the package id.
    static constexpr const char* PlayStoreUrl = "https://play.google.com/store/apps/details?id={}";
    // The store page of a package id.
    static std::string StoreUrl(const std::string& packageId);
    // The last part of a resource path: "Sprites/CrossPromo/com.example.game" names "com.example.game".
    static std::string SpriteName(const engine::Sprite& sprite);

    // Shows img, takes the package id from its name and makes a tap open that app (behind the gate).
    void InitItem(std::shared_ptr<engine::Sprite> img);
    // Opens the app when installed, else its store page; the gate has been passed by then.
    void OpenApp();

    engine::Ref<engine::Button> buttonIcon;
    engine::Ref<engine::Image> icon;
    std::string packageName;

private:
    // The click listener: the parental gate, which opens the app once passed.
    void OnClickIcon();
};
