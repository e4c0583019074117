// The door close-up: the wrench, held down, drives each screw in turn at its place; a release pauses
// it (unless easy touch is on, when a tap drives a screw all the way); a hold before the wrench is on
// the screw does nothing; the end is reported once.
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/tools/ScrewControl.h"
#include "src/gameplay/tools/WrenchControl.h"
#include "tests/game/levels/level0/minigames/MinigameTestSupport.h"

namespace {

// Opens the door close-up before each test and counts its end reports in completions.
class Lv0MinigameDoorTest : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        dialog->StartMiniGame0([this] { ++completions; });
        // Screws and wrench get the same drive time, set before any frame runs after the start.
        // The tests' short holds and waits are matched to it: a hold of 0.4 seconds must stop part
        // of the way in.
        for (const auto& screw : Door()->screwsControl) screw->time = 1;
        Door()->wrenchControl->time = 1;
    }
    ScrewControl& Screw(int i) { return *Door()->screwsControl[size_t(i)]; }
    // The head's height tells how far a screw is in: ScrewControl::heigh when untouched, falling
    // to 0 when it is all the way in.
    float HeadY(int i) { return Screw(i).head->AnchoredPosition().y; }
    engine::Transform* Place(int i) { return Door()->screwPos->GetChild(i); }
    engine::Transform* Mark(int i) { return Door()->screwlBgTrans->GetChild(i); }
};

// Each round checks the screw's place and its mark before pressing, then holds until CurrentPos
// moves on to the next screw.
TEST_F(Lv0MinigameDoorTest, HoldsDriveEveryScrewAtItsPlaceInOrderThenReportOnce) {
    int count = int(Door()->screwsControl.size());
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(RunUntil([&] { return Door()->Holdable(); })) << "screw " << i;
        EXPECT_EQ(Door()->CurrentPos(), i);
        EXPECT_LT(Apart(Screw(i).GetTransform()->Position(), Place(i)->Position()), kNear) << "screw " << i;
        EXPECT_FALSE(Active(Mark(i)));
        // The last screw has no later one to compare with, and its index plus one would run past
        // the list.
        if (i + 1 < count) {
            EXPECT_TRUE(Active(Mark(i + 1)));
            EXPECT_FLOAT_EQ(HeadY(i + 1), ScrewControl::heigh) << "a later screw turned early";
        }
        Press();
        // The hold lasts until the game itself moves on, since a release before that would only
        // pause the screw.
        ASSERT_TRUE(RunUntil([&] { return Door()->CurrentPos() == i + 1; })) << "screw " << i;
        Release();
        EXPECT_NEAR(HeadY(i), 0, 0.5f) << "screw " << i << " is not all the way in";
    }
    // The last screw being in is not yet the end: the callback comes later, with the dialog
    // already hidden.
    EXPECT_EQ(completions, 0) << "reported before the board left";
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_FALSE(dialog->obj->ActiveSelf());
    EXPECT_FALSE(Active(Door()->objTrans.Get()));
    // Leaves time for a second report, which would raise the count to 2.
    Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Lv0MinigameDoorTest, ReleasePausesWrenchAndScrewAndTheNextHoldGoesOn) {
    ASSERT_TRUE(RunUntil([&] { return Door()->Holdable(); }));
    Press();
    Seconds(0.4f);
    Release();
    // Both heights are taken right after the release and must still be exactly the same after the
    // pause below.
    float head = HeadY(0);
    float wrench = Door()->wrenchControl->rect->AnchoredPosition().y;
    // Without this the equality checks below would also pass if the hold had done nothing at all.
    ASSERT_LT(head, ScrewControl::heigh) << "the hold did not drive the screw";
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(HeadY(0), head);
    EXPECT_FLOAT_EQ(Door()->wrenchControl->rect->AnchoredPosition().y, wrench);
    EXPECT_EQ(Door()->CurrentPos(), 0);
    // The paused screw stays the current one and can be held again, so the next press finishes it
    // instead of starting another.
    EXPECT_TRUE(Door()->Holdable());
    Press();
    EXPECT_TRUE(RunUntil([&] { return Door()->CurrentPos() == 1; }, 90));
}

TEST_F(Lv0MinigameDoorTest, HoldBeforeTheWrenchIsOnTheScrewDoesNothing) {
    // The board has arrived; the first screw and the wrench are still on their way.
    Seconds(0.6f);
    ASSERT_FALSE(Door()->Holdable());
    // The press stays down while the wrench arrives, so the checks below also show that an early
    // hold is not taken up later. It takes a new press to begin.
    Press();
    Seconds(3);
    EXPECT_TRUE(Door()->Holdable()) << "the wrench never reached the screw";
    EXPECT_FLOAT_EQ(HeadY(0), ScrewControl::heigh);
    EXPECT_FALSE(Door()->wrenchControl->IsPlaying());
    EXPECT_EQ(Door()->CurrentPos(), 0);
    Release();
}

class Lv0MinigameDoorEasyTouchTest : public Lv0MinigameDoorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Lv0MinigameDoorEasyTouchTest, OneTapDrivesAScrewAllTheWayInOnlyWithEasyTouch) {
    const bool easy = GetParam();
    // Set after SetUp has opened the close-up, so the switch has to take effect on a game already
    // running.
    GameSettings::UseEasyTouchThisRun(easy);
    int count = int(Door()->screwsControl.size());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(RunUntil([&] { return Door()->Holdable(); }));
        Tap();
        // RunUntil gives false when its limit runs out, which is the expected result with easy
        // touch off.
        bool driven = RunUntil([&] { return Door()->CurrentPos() == i + 1; }, 150);
        EXPECT_EQ(driven, easy);
        // Without easy touch the head must end between 0.9 of its full height and the full height.
        // The test stops here because the first screw never goes in, so the second would never
        // come.
        if (!easy) {
            EXPECT_LT(HeadY(i), ScrewControl::heigh) << "the tap drove the screw a little";
            EXPECT_GT(HeadY(i), ScrewControl::heigh * 0.9f) << "and no more than the moment it lasted";
            return;
        }
        EXPECT_NEAR(HeadY(i), 0, 0.5f);
    }
    // Reached only with easy touch on, after a single tap for each screw.
    EXPECT_TRUE(RunUntil([&] { return completions == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Switch, Lv0MinigameDoorEasyTouchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EasyTouch" : "Off"; });

}  // namespace
