// The straw roof: the pile gives a bundle for each drag and takes back only what it gave.
#include <gtest/gtest.h>

#include "src/levels/level2/Lv2_Session3.h"
#include "src/levels/level2/Lv2_StrawCar.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

using Level2::Lv2_StrawCar;

// Tests the straw pile's counting by itself and then the whole roof session built on it. SetUp
// opens the level at the roof and waits until the dashed line shows, so each test starts with the
// car parked. A drop on the offered place moves the session one step on and takes one bundle from
// the pile, while a tap or a miss leaves both as they were. After six bundles the car leaves and
// the session completes.
class Lv2RoofSessionTest : public Level2SceneTest {
protected:
    void SetUp() override {
        Level2SceneTest::SetUp();
        OpenPlaySceneAt(kRoof);
        roof = Lv2()->session3.Get();
        ASSERT_NE(roof, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Shows(roof->dashedLine.Get()); })) << "the car has parked";
        Frames(2);
    }
    Lv2_StrawCar* Car() { return roof->strawCar.Get(); }
    glm::vec2 Bundle() { return ScreenOf(roof->strawObj->GetGameObject()); }
    glm::vec3 Place(int k) { return roof->dashedLine->GetChild(k)->Position(); }
    bool Outlined(int k) { return roof->dashedLine->GetChild(k)->GetGameObject()->ActiveSelf(); }
    // Drags from wherever the bundle is now, then waits 0.3 seconds so that the outcome of the
    // drop can be checked.
    void DropAt(glm::vec3 world) {
        Drag(Bundle(), ScreenOf(world));
        Seconds(0.3f);
    }

    Level2::Lv2_Session3* roof = nullptr;
};

// GetStraw(true) takes a bundle from the pile and GetStraw(false) puts one back; the count stays
// between 0 and 6.
TEST_F(Lv2RoofSessionTest, TheStrawPileShrinksAStepPerBundleAndStaysWithinFullAndEmpty) {
    // Indexed by the number of bundles left. Every bundle but the last changes the scale by 0.1,
    // so 3 left gives 0.7 and 1 left gives 0.5; an empty pile drops straight to 0.
    const float scales[] = {0, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
    Car()->SetupDefault();
    Car()->GetStraw(false);
    EXPECT_EQ(Car()->Current(), 6) << "a full pile takes nothing back";
    for (int left = 6; left >= 0; --left) {
        EXPECT_FLOAT_EQ(Car()->Scale(), scales[left]) << left << " left";
        // Skipped at zero, so that taking from an empty pile gets a check of its own after the
        // loop.
        if (left > 0) Car()->GetStraw(true);
    }
    Car()->GetStraw(true);
    EXPECT_EQ(Car()->Current(), 0) << "an empty pile gives nothing";
    EXPECT_FLOAT_EQ(Car()->Scale(), 0);
}

TEST_F(Lv2RoofSessionTest, ATapOrAMissGivesNothingAwayAndSixBundlesCompleteTheRoofAndEmptyThePile) {
    bool completed = false;
    // Takes the place of the session's own completion callback, so what would have followed the
    // roof does not start here.
    roof->OnComplete = [&] {
        EXPECT_FALSE(completed) << "the roof ends once";
        completed = true;
    };
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // The next place is offered some time after the previous drop, so the test waits for its
        // outline before dragging.
        ASSERT_TRUE(RunUntil([&] { return Outlined(k); })) << "place " << k << " is offered";
        Seconds(0.1f);
        if (k == 1) {
            // With a bundle gone, the pile could wrongly grow back.
            Tap(Bundle());
            Seconds(0.3f);
            EXPECT_EQ(Car()->Current(), Lv2_StrawCar::amount - 1) << "a tap without a drag takes no bundle";
            DropAt(Place(k) + glm::vec3(0, -1500, 0));
            EXPECT_EQ(Car()->Current(), Lv2_StrawCar::amount - 1) << "a missed bundle goes back onto the pile";
            EXPECT_TRUE(Outlined(k)) << "the same place waits";
            EXPECT_EQ(roof->CurrentStep(), k);
        }
        DropAt(Place(k));
        EXPECT_EQ(roof->CurrentStep(), k + 1);
        // Step and pile move together: after the first drop (k = 0) five of the six bundles are
        // left, after the last (k = 5) none.
        EXPECT_EQ(Car()->Current(), Lv2_StrawCar::amount - k - 1);
        EXPECT_FALSE(Outlined(k));
        // The part behind the roof must stay hidden through the first five drops and show with the
        // sixth.
        EXPECT_EQ(Shows(Windmill()->behindRoof.Get()), k == 5);
    }
    ASSERT_TRUE(RunUntil([&] { return completed; })) << "the car leaves and the session ends";
    EXPECT_FALSE(Shows(roof->session3.Get()));
    // This is the straw on the car, not the bundle that is dragged from roof->strawObj.
    EXPECT_FLOAT_EQ(Car()->strawObj->LocalScale().x, 0) << "the car leaves with no straw";
}

}  // namespace
}  // namespace level2test
