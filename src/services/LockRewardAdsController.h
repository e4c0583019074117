#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/services/VoidEventChannelSO.h"

namespace engine {
class CanvasGroup;
class EventTrigger;
class Image;
struct PointerEventData;
}  // namespace engine

// The lock over one decorative option that a rewarded ad unlocks for good. Pressing it asks for a
// rewarded ad; when the reward is granted the option's index joins its level's unlocked list in the
// save record and the lock goes away. Offline the shade darkens and a try-again message shows.
class LockRewardAdsController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LockRewardAdsController";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Channel = std::shared_ptr<Zav::Events::VoidEventChannelSO>;

    // The shade while offline: black at this alpha (0..1).
    static constexpr float kOfflineShadeAlpha = 150.f / 255.f;
    // Seconds of the shade and message fades.
    static constexpr float kShadeFadeSeconds = 0.25f;
    static constexpr float kOnlineMessageFadeSeconds = 0.5f;
    static constexpr float kOfflineMessageFadeSeconds = 0.25f;

    // Whether the internet is reachable; sets the looks for it.
    bool IsHasInternetConnection();

    // The unlocked list of a level (1 slides, 2 doors, 3 statues, 4 bottoms) in the save record;
    // null for any other level.
    static std::vector<int>* UnlockedList(int levelId);

    bool IsThisButtonClicked() const { return isThisButtonClicked; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnRewardGranted();
    void OnRewardFailed();

    engine::Ref<engine::EventTrigger> eventTrigger;
    int thisLevelID = 0;
    int thisItemID = 0;
    engine::Ref<engine::Image> thisLockImage;
    engine::Ref<engine::CanvasGroup> tryAgainTextCanvasGroup;
    Channel OnLoadAdsSucess;
    Channel OnLoadAdsFail;
    bool isThisButtonClicked = false;
};
