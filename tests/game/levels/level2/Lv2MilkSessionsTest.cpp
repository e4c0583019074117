// The milk: pipes that go back when missed, a valve that drains only while held, and glasses that
// colour the milk for the paint.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "src/core/settings/GameSettings.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Session0.h"
#include "src/levels/level2/Lv2_Session1.h"
#include "src/levels/level2/Lv2_Valve.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

// Plays the two milk sessions: laying the pipes and draining the valve panel in one, and choosing
// the colour in the other. The helpers find the scene's parts by child index, so they depend on
// the order of children in the level's prefab. The pipes are offered one at a time, and the valve
// can be held only after both are in place. Progress is read from the fill amount of the panel's
// milk, which falls from 1 to 0, and from the sprites and the saved colour.
class Lv2MilkSessionsTest : public Level2SceneTest {
protected:
    Level2::Lv2_Session0* Milk() { return Lv2()->session0.Get(); }
    Level2::Lv2_Session1* Colour() { return Lv2()->session1.Get(); }
    engine::RectTransform* Pipe(int k) { return Milk()->waterTupeElement[size_t(k)].Get(); }
    engine::Transform* Outline(int k) { return Milk()->frame->GetChild(k); }
    bool Glows(int k) { return Pipe(k)->GetChild(0)->GetGameObject()->ActiveSelf(); }
    // Waits until pipe k has come to be taken, with its outline showing.
    void WaitForPipe(int k) {
        // Child 1 of waterTupePos marks the spot where a pipe waits to be taken; a pipe counts as
        // arrived within 0.01 units of it.
        glm::vec3 taken = Milk()->waterTupePos->GetChild(1)->Position();
        ASSERT_TRUE(RunUntil([&] {
            return Shows(Outline(k)->GetGameObject()) && glm::length(Pipe(k)->Position() - taken) < 0.01f;
        })) << "pipe "
            << k;
        Seconds(0.2f);
    }
    // Drags pipe k, once it has come, onto its outline.
    void DropPipe(int k) {
        // The wait is needed because both ends of the drag are read from live positions, and a
        // pipe still on its way would be grabbed at the wrong point.
        WaitForPipe(k);
        Drag(ScreenOf(Pipe(k)->Position()), ScreenOf(Outline(k)->Position()));
        Frames(2);
    }
    bool ValveOpen() { return Milk()->Holdable() && Shows(Milk()->miniGame.Get()); }
    float PanelMilk() { return Milk()->valve->milk->FillAmount(); }
    glm::vec2 Panel() { return ScreenOf(Milk()->miniGame->GetGameObject()); }
};

TEST_F(Lv2MilkSessionsTest, AMissedPipeGoesBackAndTheValveDrainsOnlyWhileHeldThenTheTankFills) {
    OpenPlaySceneAt(kMilk);
    WaitForPipe(0);
    glm::vec3 offered = Pipe(0)->Position();
    // Lets the pipe go 2 units to the right of and 1 below where it was offered, which is away
    // from its outline.
    Drag(ScreenOf(offered), ScreenOf(offered + glm::vec3(2, -1, 0)));
    Frames(2);
    EXPECT_LT(glm::length(Pipe(0)->Position() - offered), 0.001f) << "a missed pipe goes back to be taken again";
    EXPECT_TRUE(Glows(0));
    EXPECT_TRUE(Outline(0)->GetGameObject()->ActiveSelf()) << "its outline still shows where it goes";

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        DropPipe(k);
        EXPECT_FALSE(Outline(k)->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(Glows(k));
    }

    ASSERT_TRUE(RunUntil([&] { return ValveOpen(); }, 1200)) << "the car has come and the valve panel is open";
    Seconds(0.6f);
    // Press and release are queued separately, with time between them, because a tap would be too
    // short to measure the draining.
    runtime.Events().QueuePointerDown(Panel());
    Seconds(0.5f);
    runtime.Events().QueuePointerUp(Panel());
    Frames(1);
    float half = PanelMilk();
    // A quarter in half a second means about two seconds for the whole panel. The tolerance of
    // 0.05 allows for roughly a tenth of a second of frame timing.
    EXPECT_NEAR(half, 0.75f, 0.05f) << "half a second of holding drains a quarter";
    Seconds(1);
    EXPECT_FLOAT_EQ(PanelMilk(), half) << "a released valve keeps the milk where it is";

    runtime.Events().QueuePointerDown(Panel());
    // The time left is worked out from the measured fill. With 0.75 left and two seconds for a
    // full panel, the rest needs 1.5 seconds: after 1.3 some milk must remain, and the further 0.4
    // goes past the end.
    Seconds(Level2::Lv2_Valve::kDrainSeconds * half - 0.2f);
    EXPECT_GT(PanelMilk(), 0) << "the rest drains in its own share of the time";
    Seconds(0.4f);
    runtime.Events().QueuePointerUp(Panel());
    Frames(1);
    EXPECT_FLOAT_EQ(PanelMilk(), 0);
    EXPECT_TRUE(Milk()->IsMiniGameDone());

    // The tank is looked at only after the session has closed, when its filling is over.
    ASSERT_TRUE(RunUntil([&] { return !Shows(Milk()->session0.Get()); }, 1200)) << "the milk session ends";
    EXPECT_FLOAT_EQ(Lv2()->milkCar->water->FillAmount(), 1) << "the tank is full";
}

// Takes the milk helpers from one base and the on or off value from the other.
class Lv2ValveEasyTouchTest : public Lv2MilkSessionsTest, public ::testing::WithParamInterface<bool> {};

// The same tap is made with the setting on and off. When it is on, the milk goes on draining after
// the finger has left; when it is off, draining stops with the release.
TEST_P(Lv2ValveEasyTouchTest, OneTapDrainsTheWholePanelOnlyWithEasyTouch) {
    const bool easy = GetParam();
    OpenPlaySceneAt(kMilk);
    for (int k = 0; k < 2; ++k) DropPipe(k);
    ASSERT_TRUE(RunUntil([&] { return ValveOpen(); }, 1200));
    Seconds(0.6f);
    // Set after the pipes are laid, so that both cases reach the valve in the same way and differ
    // only in the tap.
    GameSettings::UseEasyTouchThisRun(easy);
    Tap(Panel());
    // Waits longer than a full drain takes, so milk that is still there afterwards shows that the
    // draining stopped.
    Seconds(Level2::Lv2_Valve::kDrainSeconds + 0.2f);
    EXPECT_EQ(Milk()->IsMiniGameDone(), easy);
    if (easy) {
        EXPECT_FLOAT_EQ(PanelMilk(), 0);
        return;
    }
    // The two bounds together say that the tap did open the valve, but only briefly: some milk is
    // gone, yet less than a tenth.
    EXPECT_GT(PanelMilk(), 0.9f) << "a tap drains no more than the moment it lasts";
    EXPECT_LT(PanelMilk(), 1.f);
}

// Runs the test for false and true, and names the two cases so that a failure tells which setting
// was used.
INSTANTIATE_TEST_SUITE_P(Switch, Lv2ValveEasyTouchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EasyTouch" : "Off"; });

TEST_F(Lv2MilkSessionsTest, EachGlassColoursThePanelAndTheTankAndTheLastOneIsKept) {
    OpenPlaySceneAt(kColour);
    Level2::Lv2_Session1* colour = Colour();
    WaitForList(colour->listGlassColor);
    // Read once, since both glasses are dropped on the same spot.
    glm::vec3 milk = colour->water->GetTransform()->Position();
    int attention = 0;
    Lv2Manager()->OnFocusNext = [&] { ++attention; };
    // Two different glasses, neither of them option 0, so a colour left at zero or kept from the
    // first drop would fail.
    for (int glass : {2, 1}) {
        SCOPED_TRACE(glass);
        DropOn(colour->listGlassOp, glass, milk);
        // The first choice does not call for attention; the second one does, exactly once.
        EXPECT_EQ(attention, glass == 2 ? 0 : 1) << "a later colour makes the Next button draw attention";
        Seconds(0.7f);
        EXPECT_EQ(Record().bodyColor, glass);
        EXPECT_EQ(colour->water->GetSprite(), Lv2()->sources->waterInMiniGame[size_t(glass)]);
        EXPECT_EQ(Lv2()->milkCar->water->GetSprite(), Lv2()->sources->waterInCar[size_t(glass)]);
        EXPECT_TRUE(NextShown());
    }
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return !Shows(colour->session1.Get()); })) << "Next closes the colour panel";
    // Closing the panel must not change the colour: the last glass, 1, is still the one on record.
    EXPECT_EQ(Record().bodyColor, 1);
}

}  // namespace
}  // namespace level2test
