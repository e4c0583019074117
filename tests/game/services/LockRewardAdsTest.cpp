// Reward locks over options, built from the authored lock template and pressed through the real
// pointer path, with the authored ad configuration behind them.
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "src/core/LoadSource.h"
#include "src/services/AdsManager.h"
#include "src/services/LockRewardAdsController.h"
#include "tests/game/services/AdsTestSupport.h"

namespace {

using namespace adstest;
using Zav::Events::VoidEventChannelSO;

// Follows a reward lock from a press on screen to the save record. A press goes through the event
// system to the lock, which asks the ad manager for a rewarded ad; the outcome comes back over two
// shared channels, granted and failed, on which the locks listen. A grant opens the locks that
// were pressed and writes their items to the save. Tests that involve ads call StartAds before
// adding locks, and a new lock gets one frame to start before it is pressed or checked.
class LockRewardAdsTest : public AdsGameTest {
protected:
    void SetUp() override {
        AdsGameTest::SetUp();
        canvas = AddCanvas("Options");
        canvas->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        granted = LoadSource::LoadObject<VoidEventChannelSO>("Events/Ads reward granted");
        failed = LoadSource::LoadObject<VoidEventChannelSO>("Events/Ads reward failed");
        ASSERT_TRUE(granted && failed);
    }
    // Starts the ad manager with the platform's configuration and waits for its first ads.
    void StartAds() {
        // Asking for the instance is what brings the manager into being; the wait then gives its
        // first loads time to be answered.
        ASSERT_TRUE(Zav::AdMediation::AdsManager::Instance());
        Seconds(float(3 * kLatency));
    }
    // A lock over a new option; options are laid out in a row, one per call.
    LockRewardAdsController* AddLock(int level, int item) {
        engine::GameObject* option = World().CreateGameObject("Option", canvas->GetTransform(), true);
        option->GetRectTransform()->SetSizeDelta({300, 300});
        // Options are 300 wide and 400 apart, at -600, -200, 200 and so on, so they never overlap
        // and a press on one lock cannot land on its neighbour.
        option->GetRectTransform()->SetAnchoredPosition({-600.f + 400.f * float(locks_++), 0});
        option->AddComponent<engine::Image>();
        // The IDs are written into the template as overrides, so the lock has them from the moment
        // it is built. The doubled braces are how fmt writes a single one.
        auto lockTemplate = engine::Template::Parse(
            fmt::format(R"({{"type": "Template", "template": "Prefabs/Ads/Lock reward", "overrides": {{
                            "LockRewardAdsController.thisLevelID": {}, "LockRewardAdsController.thisItemID": {}}}}})",
                        level, item),
            "lock test");
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and null is returned.
        EXPECT_TRUE(lockTemplate);
        if (!lockTemplate) return nullptr;
        return engine::Instantiate(*lockTemplate, option->GetTransform())->GetComponent<LockRewardAdsController>();
    }
    void Press(LockRewardAdsController* lock) {
        engine::GameObject* object = lock->GetGameObject();
        // Aims at the centre of the lock's rectangle in screen coordinates, as laid out by the
        // canvas it sits in.
        glm::vec2 at = object->GetComponentInParent<engine::Canvas>()->ScreenRect(object->GetRectTransform()).Center();
        // Down and up are both queued before the frame runs, so one frame handles the whole click.
        runtime.Events().QueuePointerDown(at);
        runtime.Events().QueuePointerUp(at);
        Frames(1);
    }
    // A lock opens by switching its own object off, so an inactive object means the item is free.
    static bool IsOpen(LockRewardAdsController* lock) { return !lock->GetGameObject()->ActiveSelf(); }
    static engine::Image* Shade(LockRewardAdsController* lock) {
        // The children are looked up by name and used without a null check, so the authored
        // template has to keep "Shade" and, below, "Try again".
        return lock->GetGameObject()->GetTransform()->Find("Shade")->GetGameObject()->GetComponent<engine::Image>();
    }
    static engine::CanvasGroup* TryAgain(LockRewardAdsController* lock) {
        engine::Transform* group = lock->GetGameObject()->GetTransform()->Find("Try again");
        return group->GetGameObject()->GetComponent<engine::CanvasGroup>();
    }
    // The save record as the save file holds it now.
    static UserData SavedRecord() {
        // Drops the record in memory so that Instance has to read it anew. Changes not yet saved
        // are lost, and pointers into the old record must not be used afterwards.
        LocalDataManager::ResetForTests();
        return LocalDataManager::Instance()->userData;
    }

    engine::GameObject* canvas = nullptr;
    std::shared_ptr<VoidEventChannelSO> granted;
    std::shared_ptr<VoidEventChannelSO> failed;

private:
    int locks_ = 0;
};

TEST_F(LockRewardAdsTest, AnOptionAlreadyUnlockedStartsFree) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // Edits the record in memory before the locks exist, because a lock looks itself up when
        // it starts. The second lock shows that only the listed item is freed.
        LockRewardAdsController::UnlockedList(level)->push_back(2);
        LockRewardAdsController* unlocked = AddLock(level, 2);
        LockRewardAdsController* locked = AddLock(level, 1);
        Frames(1);
        EXPECT_TRUE(IsOpen(unlocked));
        EXPECT_FALSE(IsOpen(locked));
    }
}

TEST_F(LockRewardAdsTest, OfflineAPressDarkensTheLockAndAsksForNoAd) {
    StartAds();
    // Goes offline only after the ads have loaded, so the missing connection is the sole reason
    // that no ad appears.
    Reachability::SetOverride(NetworkReachability::NotReachable);
    LockRewardAdsController* lock = AddLock(2, 1);
    Frames(1);
    Press(lock);
    // The looks fade in over several frames, so they are checked after the fade.
    Seconds(0.5f);
    engine::Color shade = Shade(lock)->GetColor();
    EXPECT_NEAR(shade.r, 0, 1e-4);
    EXPECT_NEAR(shade.a, LockRewardAdsController::kOfflineShadeAlpha, 1e-4);
    EXPECT_NEAR(TryAgain(lock)->Alpha(), 1, 1e-4);
    // The lock is not armed by an offline press, so a reward earned elsewhere would not open it.
    EXPECT_FALSE(lock->IsThisButtonClicked());
    EXPECT_FALSE(net.ShowingFormat());

    // Back online, the next press clears the looks and asks for the ad.
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Press(lock);
    Seconds(0.6f);
    EXPECT_NEAR(Shade(lock)->GetColor().a, 0, 1e-4);
    EXPECT_NEAR(TryAgain(lock)->Alpha(), 0, 1e-4);
    EXPECT_EQ(net.ShowingFormat(), AdFormat::Rewarded);
}

TEST_F(LockRewardAdsTest, AWatchedAdUnlocksTheItemForGoodAndAGrantAgainKeepsOneEntry) {
    StartAds();
    LockRewardAdsController* lock = AddLock(3, 2);
    Frames(1);
    Press(lock);
    ASSERT_EQ(net.ShowingFormat(), AdFormat::Rewarded);
    CloseShownAd();
    EXPECT_TRUE(IsOpen(lock));
    // Level 3 keeps its items in unlockedStatue. The value is read back from the save, which shows
    // that the grant wrote it.
    EXPECT_EQ(SavedRecord().level3.unlockedStatue, std::vector<int>{2});

    // The lock still listens while inactive; a second grant saves again without a second entry.
    LocalDataManager::Instance()->userData.level1.isPlayed = true;
    granted->RaiseEvent();
    UserData saved = SavedRecord();
    EXPECT_EQ(saved.level3.unlockedStatue, std::vector<int>{2});
    EXPECT_TRUE(saved.level1.isPlayed) << "saved again";
}

TEST_F(LockRewardAdsTest, WithoutAReadyAdPressedLocksWaitAndALaterGrantOpensEveryOneOfThem) {
    // With 0 in place of the usual 1 no load is filled, so a press finds no ad ready.
    net.SetScript({0.0, kLatency, kRevenue});
    StartAds();
    LockRewardAdsController* first = AddLock(4, 0);
    LockRewardAdsController* second = AddLock(4, 1);
    LockRewardAdsController* untouched = AddLock(4, 2);
    Frames(1);
    Press(first);
    Press(second);
    EXPECT_FALSE(net.ShowingFormat());
    // A press without an ad still arms the lock, which then waits for the next grant.
    EXPECT_TRUE(first->IsThisButtonClicked() && second->IsThisButtonClicked());
    EXPECT_FALSE(IsOpen(first));

    // The channel does not say which lock the reward is for: each armed lock takes it, and the one
    // never pressed ignores it. The items are saved as 0, 1.
    granted->RaiseEvent();
    EXPECT_TRUE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    EXPECT_FALSE(IsOpen(untouched));
    EXPECT_EQ(SavedRecord().level4.unlockedBottom, (std::vector<int>{0, 1}));
}

TEST_F(LockRewardAdsTest, AFailedAdDisarmsTheLock) {
    net.SetScript({0.0, kLatency, kRevenue});
    StartAds();
    LockRewardAdsController* lock = AddLock(1, 0);
    Frames(1);
    Press(lock);
    ASSERT_TRUE(lock->IsThisButtonClicked());
    // Raised by hand, as no ad can be shown here. The lock goes back to its unpressed state.
    failed->RaiseEvent();
    EXPECT_FALSE(lock->IsThisButtonClicked());
    // A grant after the failure must not open the lock or add an entry; the player would have to
    // press again first.
    granted->RaiseEvent();
    EXPECT_FALSE(IsOpen(lock));
    EXPECT_TRUE(LockRewardAdsController::UnlockedList(1)->empty());
}

}  // namespace
