// The offline overlay: blocks the screen while there is no connection, survives scene changes, and
// only the first one stays.
#include <gtest/gtest.h>

#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/LoadSource.h"
#include "src/ui/widgets/InternetCheckerCanvas.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

// The tests open the real prefab, switch the simulated connection with SetReachable and advance
// time by frames or seconds. What the overlay shows is read through Blocking, so every such read
// also checks that its two parts agree.
class InternetCheckerCanvasTest : public networktest::NetworkRuntimeTest {
protected:
    InternetCheckerCanvas* Open() {
        std::shared_ptr<engine::Template> prefab = LoadSource::LoadPrefab("Prefabs/Widgets/Internet checker canvas");
        // A prefab that fails to load gives null, which the callers turn into a test failure
        // before they use the overlay.
        if (!prefab) return nullptr;
        return engine::Instantiate(*prefab)->GetComponent<InternetCheckerCanvas>();
    }
    static bool Blocking(InternetCheckerCanvas* overlay) {
        bool block = overlay->blockImage->GetGameObject()->ActiveSelf();
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(overlay->dialogTrans->GetGameObject()->ActiveSelf(), block) << "blocker and dialog go together";
        return block;
    }
};

TEST_F(InternetCheckerCanvasTest, ItBlocksWhileOfflineAndClearsWithinACheck) {
    // The connection is cut before the overlay opens so that its very first check already finds it
    // offline.
    SetReachable(false);
    InternetCheckerCanvas* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    Frames(1);
    EXPECT_TRUE(Blocking(overlay)) << "the first check runs at once";
    SetReachable(true);
    Seconds(InternetCheckerCanvas::kCheckSeconds * 0.5f);
    EXPECT_TRUE(Blocking(overlay)) << "nothing changes between checks";
    // The two waits add up to one full period plus 0.1 s, a margin that carries the run past the
    // next check.
    Seconds(InternetCheckerCanvas::kCheckSeconds * 0.5f + 0.1f);
    EXPECT_FALSE(Blocking(overlay));
}

TEST_F(InternetCheckerCanvasTest, TryAgainChecksAtOnce) {
    SetReachable(false);
    InternetCheckerCanvas* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    Frames(1);
    SetReachable(true);
    // No frame runs between the click and the expectation, so the periodic check cannot be what
    // cleared the overlay.
    overlay->tryAgainButton->OnClick().Invoke();
    EXPECT_FALSE(Blocking(overlay));
    SetReachable(false);
    overlay->tryAgainButton->OnClick().Invoke();
    EXPECT_TRUE(Blocking(overlay));
}

TEST_F(InternetCheckerCanvasTest, OnlyTheFirstOverlayRemainsAcrossScenes) {
    InternetCheckerCanvas* first = Open();
    ASSERT_NE(first, nullptr);
    Frames(1);
    EXPECT_FALSE(Blocking(first));
    // A Ref turns false once its object is destroyed, where a raw pointer would be left dangling
    // and could not be tested.
    engine::Ref<InternetCheckerCanvas> second = Open();
    Frames(1);
    EXPECT_FALSE(second) << "a second overlay in the same scene destroys itself";
    EXPECT_EQ(InternetCheckerCanvas::Instance(), first);

    engine::Ref<InternetCheckerCanvas> kept = first;
    runtime.Scenes().LoadScene("HomeScreen");
    // The new scene is not active as soon as LoadScene returns, so frames are run until it is.
    ASSERT_TRUE(FramesUntil([&] { return runtime.Scenes().GetActiveScene().Name() == "HomeScreen"; }));
    ASSERT_TRUE(kept) << "the overlay survives the scene change";
    engine::Ref<InternetCheckerCanvas> third = Open();
    Frames(1);
    EXPECT_FALSE(third) << "nor does one in the next scene";
    SetReachable(false);
    // The change can fall anywhere between two checks, so a whole period is needed before the
    // result is certain to show.
    Seconds(InternetCheckerCanvas::kCheckSeconds + 0.1f);
    EXPECT_TRUE(Blocking(kept.Get())) << "the survivor keeps checking";
}

}  // namespace
