/*
 * Runs a lock that is lifted by watching a rewarded ad. Start hides the lock if its item is
 * already in the save record, otherwise it waits for a press. A press checks the connection, marks
 * this lock as the one that asked and requests the ad; the answer comes back through the two event
 * channels joined in Awake. On success the item is added to its level's list, the record is saved
 * and the lock is hidden, while on failure only the mark is cleared.
 */
#include "src/services/LockRewardAdsController.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/Master.h"
#include "src/core/save/LocalDataManager.h"
#include "src/services/AdsManager.h"
#include "src/services/network/InternetManager.h"

using Zav::Common::Master;

namespace {

bool Contains(const std::vector<int>& list, int item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void LockRewardAdsController::Reflect(engine::Reflector& r) {
    r.Field("eventTrigger", eventTrigger);
    r.Field("thisLevelID", thisLevelID);
    r.Field("thisItemID", thisItemID);
    r.Field("thisLockImage", thisLockImage);
    r.Field("tryAgainTextCanvasGroup", tryAgainTextCanvasGroup);
    r.Field("OnLoadAdsSucess", OnLoadAdsSucess);
    r.Field("OnLoadAdsFail", OnLoadAdsFail);
}

// The pointer leads into the live save record, so adding to the list changes the record itself. It
// is also null when there is no LocalDataManager, which is why callers test it.
std::vector<int>* LockRewardAdsController::UnlockedList(int levelId) {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) return nullptr;
    UserData& user = data->userData;
    switch (levelId) {
        case 1: return &user.level1.unlockedSlide;
        case 2: return &user.level2.unlockedDoor;
        case 3: return &user.level3.unlockedStatue;
        case 4: return &user.level4.unlockedBottom;
        default: return nullptr;
    }
}

void LockRewardAdsController::Awake() {
    if (OnLoadAdsSucess) OnLoadAdsSucess->AddEvent(this, &LockRewardAdsController::OnRewardGranted);
    if (OnLoadAdsFail) OnLoadAdsFail->AddEvent(this, &LockRewardAdsController::OnRewardFailed);
}

void LockRewardAdsController::OnDestroy() {
    // Takes back exactly what Awake added, so the channels hold no handler for a lock that is
    // gone.
    if (OnLoadAdsSucess) OnLoadAdsSucess->RemoveEvent(this, &LockRewardAdsController::OnRewardGranted);
    if (OnLoadAdsFail) OnLoadAdsFail->RemoveEvent(this, &LockRewardAdsController::OnRewardFailed);
}

void LockRewardAdsController::Start() {
    const std::vector<int>* unlocked = UnlockedList(thisLevelID);
    // An unlocked item only deactivates the object; the remaining lines of Start still run.
    if (unlocked && Contains(*unlocked, thisItemID)) GetGameObject()->SetActive(false);
    engine::EventTrigger* trigger = eventTrigger.Get();
    // Clearing the old pointer-down listeners first keeps one press from calling OnPointerDown
    // more than once. It also removes listeners put there by others for the same event type.
    Master::RemoveAllEventTriggerListener(trigger, engine::EventTriggerType::PointerDown);
    Master::AddEventTriggerListener(trigger, engine::EventTriggerType::PointerDown, this,
                                    &LockRewardAdsController::OnPointerDown);
    // The message object stays active from here on; whether it can be seen is decided by the
    // group's alpha alone.
    if (engine::CanvasGroup* group = tryAgainTextCanvasGroup.Get()) group->GetGameObject()->SetActive(true);
    IsHasInternetConnection();
}

bool LockRewardAdsController::IsHasInternetConnection() {
    bool online = Zav::Common::InternetManager::IsInternetAvailable();
    engine::Image* shade = thisLockImage.Get();
    engine::CanvasGroup* group = tryAgainTextCanvasGroup.Get();
    // Stops fades left from an earlier check, so that an old fade and a new one do not drive the
    // same colour or alpha at once.
    if (engine::Tweens* tweens = engine::Tweens::Current()) {
        if (shade) tweens->Kill(shade);
        if (group) tweens->Kill(group);
    }
    const engine::Color clear{1, 1, 1, 0};
    if (online) {
        if (shade) engine::tween::ColorTo(shade, clear, kShadeFadeSeconds);
        if (group) engine::tween::Fade(group, 0, kOnlineMessageFadeSeconds);
        return true;
    }
    if (shade) {
        // Starting from transparent makes the darkening replay on each offline press: alpha runs
        // from 0 to 150/255, about 0.59, in a quarter of a second.
        shade->SetColor(clear);
        engine::tween::ColorTo(shade, {0, 0, 0, kOfflineShadeAlpha}, kShadeFadeSeconds);
    }
    if (group) {
        group->SetAlpha(0);
        engine::tween::Fade(group, 1, kOfflineMessageFadeSeconds);
    }
    return false;
}

void LockRewardAdsController::OnPointerDown(engine::PointerEventData&) {
    if (!IsHasInternetConnection()) return;
    // The channels carry no payload, so this mark is how a lock knows that the answer is meant for
    // it. It is set before the request so that it already holds whenever the answer arrives.
    isThisButtonClicked = true;
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowReward();
}

void LockRewardAdsController::OnRewardGranted() {
    // A grant asked for by something else also reaches this handler and must not unlock this item.
    if (!isThisButtonClicked) return;
    std::vector<int>* unlocked = UnlockedList(thisLevelID);
    // The test keeps each item in the list once, even if the grant is repeated.
    if (unlocked && !Contains(*unlocked, thisItemID)) unlocked->push_back(thisItemID);
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveLocalData();
    GetGameObject()->SetActive(false);
}

// Without this, a later reward earned elsewhere would be taken for this lock's own.
void LockRewardAdsController::OnRewardFailed() { isThisButtonClicked = false; }
