#include <gtest/gtest.h>

#include "src/core/settings/GameSettings.h"
#include "src/levels/level5/Lv5_OpeningSession.h"
#include "src/levels/level5/Lv5_Session2.h"
#include "tests/game/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using Level5::Lv5_Session2;

class Lv5CuttingTest : public Level5SceneTest {
protected:
    void SetUp() override {
        Level5SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenAt(2));
        cutting = Lv5()->session2.Get();
        ASSERT_TRUE(RunUntil([&] { return cutting->Ready(); })) << "the first welder is in place";
        can = ScreenOf(House()->GetGameObject());
        rest = cutting->level5Trans->Position();
    }
    // The lines show exactly the steps cut of opening k.
    void ExpectLinesAt(int k) {
        const Lv5_Session2::Opening& opening = cutting->openings[size_t(k)];
        float cut = float(cutting->StepsDone(k)) / Lv5_Session2::kTotalPoint;
        EXPECT_FLOAT_EQ(opening.cutLine->FillAmount(), cut) << "opening " << k;
        EXPECT_FLOAT_EQ(opening.dashLine->FillAmount(), 1 - cut) << "opening " << k;
    }

    Lv5_Session2* cutting = nullptr;
    glm::vec2 can{0};
    glm::vec3 rest{0};
};

// A child lifts and presses again as they like: the steps done are kept, the lines follow the steps
// and not the time held, and the level trembles only while the finger is down.
TEST_F(Lv5CuttingTest, HoldsInPiecesKeepTheStepsDoneAndTheLevelComesBackToRest) {
    int before = 0;
    for (float hold : {0.3f, 0.5f, 0.4f}) {
        Press(can);
        Seconds(hold);
        EXPECT_TRUE(cutting->Cutting());
        EXPECT_NE(cutting->level5Trans->Position(), rest) << "the level trembles while the welder cuts";
        Release(can);
        EXPECT_EQ(cutting->level5Trans->Position(), rest) << "back at rest when the finger lifts";
        EXPECT_GT(cutting->StepsDone(0), before) << "each hold cuts on from where the last stopped";
        EXPECT_LT(cutting->StepsDone(0), Lv5_Session2::kTotalPoint);
        ExpectLinesAt(0);
        before = cutting->StepsDone(0);
        Seconds(0.5f);
        EXPECT_EQ(cutting->StepsDone(0), before) << "nothing is cut without the finger";
    }
}

// Each opening is cut by a finger held until its piece has dropped, the last one too: the lift then
// comes after the last opening, and it and later touches find nothing to cut; the level goes on.
TEST_F(Lv5CuttingTest, AFingerHeldThroughEachDropLiftsSafelyAndLaterTouchesCutNothing) {
    for (int k = 0; k < cutting->Count(); ++k) {
        Press(can);
        ASSERT_TRUE(RunUntil([&] { return cutting->Current() > k; }, 1200)) << "opening " << k;
        EXPECT_TRUE(cutting->openings[size_t(k)].hole->GetGameObject()->ActiveSelf());
        EXPECT_EQ(cutting->StepsDone(k), Lv5_Session2::kTotalPoint);
        Release(can);
        if (k + 1 < cutting->Count()) {
            ASSERT_TRUE(RunUntil([&] { return cutting->Ready(); })) << "welder " << k + 1;
        }
    }
    EXPECT_EQ(cutting->Current(), cutting->Count());
    Tap(can);
    Press(can);
    Seconds(0.3f);
    EXPECT_FALSE(cutting->Cutting());
    Release(can);
    EXPECT_EQ(cutting->level5Trans->Position(), rest);
    ASSERT_TRUE(RunUntil([&] { return Shows(Lv5()->session3.Get()); })) << "the first window's session starts";
}

// The can is brought closer while its openings are cut, and is back where the next session draws its
// outlines when the cutting is over, without the pieces and the welder that left it.
TEST_F(Lv5CuttingTest, TheCanComesCloserForTheCuttingAndGoesBackAfter) {
    engine::Transform* house = House()->GetTransform();
    EXPECT_EQ(house->LocalScale(), cutting->closerLook.place->LocalScale());
    EXPECT_NEAR(house->Position().x, cutting->closerLook.place->Position().x, 1e-4f);
    EXPECT_NEAR(house->Position().y, cutting->closerLook.place->Position().y, 1e-4f);
    GameSettings::SetEasyTouch(true);
    for (int k = 0; k < cutting->Count(); ++k) {
        ASSERT_TRUE(RunUntil([&] { return cutting->Ready(); })) << "welder " << k;
        Tap(can);
        ASSERT_TRUE(RunUntil([&] { return cutting->Current() > k; }, 1200)) << "opening " << k;
    }
    Level5::Lv5_OpeningSession* window = Lv5()->session3.Get();
    ASSERT_TRUE(RunUntil([&] { return Shows(window); }));
    engine::Transform* outlines = window->houseDashedLine->GetTransform()->Parent();
    EXPECT_EQ(house->LocalScale(), outlines->LocalScale());
    glm::vec3 at = house->Position() - outlines->Position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    // What fell or went off the screen does not come back into view with the can.
    for (const Lv5_Session2::Opening& opening : cutting->openings) {
        EXPECT_FALSE(opening.partCutOut->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(opening.welder->GetGameObject()->ActiveInHierarchy());
    }
}

// With easy touch a tap sets the welder going, and it cuts its whole opening by itself.
TEST_F(Lv5CuttingTest, WithEasyTouchATapCutsTheWholeOpening) {
    GameSettings::SetEasyTouch(true);
    Tap(can);
    Seconds(1);
    EXPECT_TRUE(cutting->Cutting()) << "the lift did not stop it";
    ASSERT_TRUE(RunUntil([&] { return cutting->Current() > 0; }, 1200));
    EXPECT_EQ(cutting->StepsDone(0), Lv5_Session2::kTotalPoint);
    EXPECT_EQ(cutting->level5Trans->Position(), rest);
    ASSERT_TRUE(RunUntil([&] { return cutting->Ready(); })) << "the next welder comes";
    Seconds(1);
    EXPECT_EQ(cutting->StepsDone(1), 0) << "the next opening waits for its own tap";
}

}  // namespace
}  // namespace level5test
