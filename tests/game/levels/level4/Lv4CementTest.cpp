#include <gtest/gtest.h>

#include "src/gameplay/PaintSession.h"
#include "src/levels/level4/Lv4_Session1.h"
#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

using State = Level4::Lv4_Session1::ShovelState;

class Lv4CementTest : public Level4SceneTest {
protected:
    void SetUp() override {
        Level4SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenAt(1));
        cement = Lv4()->session1.Get();
    }
    glm::vec3 Water() const { return cement->m_waterBucketObjTrans->Position(); }
    glm::vec3 WaterRest() const { return cement->m_waterBucketPos->GetChild(1)->Position(); }
    // Pours the water and stirs until the plastering shovel waits at rest.
    void Mix() {
        ASSERT_TRUE(RunUntil([&] { return cement->WaterDrag() && !cement->WaterDrag()->isLock; })) << "water";
        Drag(ScreenOf(Water()), ScreenOf(cement->m_cementBucketDetectArea->Position()));
        ASSERT_TRUE(RunUntil([&] { return cement->Stir().Stirrable(); })) << "the stirring shovel is in";
        engine::Transform* ends = cement->m_shovelTutorialPos.Get();
        glm::vec2 a = ScreenOf(ends->GetChild(0)->Position()), b = ScreenOf(ends->GetChild(1)->Position());
        glm::vec2 shovel = ScreenOf(cement->m_shovelTrans->GetGameObject());
        ASSERT_TRUE(Play(AutoplayStroke({shovel, a, b, a, b, a, b, a, b}), 5));
        ASSERT_TRUE(cement->Stir().Mixed());
        WaitForRest(State::Down);
    }
    void WaitForRest(State state) {
        ASSERT_TRUE(RunUntil([&] { return cement->ShovelReady() && cement->State() == state; }, 600));
    }
    engine::GameObject* Shovel() const { return cement->w_shovelTrans->GetGameObject(); }
    // Scoops, then rubs the blade over the band of part k.
    void Plaster(int band) {
        Tap(ScreenOf(Shovel()));
        WaitForRest(State::Drag);
        ASSERT_TRUE(SweepTool(Shovel(), cement->w_shovelTip.Get(), cement->Surface(band)->GetGameObject()));
    }
    float Load() const { return cement->w_cementOnShovel->LocalScale().x; }

    Level4::Lv4_Session1* cement = nullptr;
};

// The water bucket let go beside the cement goes back to rest and pours nothing; on the bucket it pours.
TEST_F(Lv4CementTest, TheWaterPoursOnlyOntoTheCementBucket) {
    ASSERT_TRUE(RunUntil([&] { return cement->WaterDrag() && !cement->WaterDrag()->isLock; }));
    Drag(ScreenOf(Water()), ScreenOf(Water() + glm::vec3(0, 3, 0)));
    EXPECT_LT(glm::distance(Water(), WaterRest()), 0.01f);
    EXPECT_FALSE(cement->m_waterInBucket1->GetGameObject()->ActiveSelf());
    Seconds(1);
    EXPECT_FALSE(cement->Stir().Stirrable());
    Drag(ScreenOf(Water()), ScreenOf(cement->m_cementBucketDetectArea->Position()));
    EXPECT_TRUE(cement->m_waterInBucket1->GetGameObject()->ActiveSelf()) << "the water pours";
    EXPECT_TRUE(RunUntil([&] { return cement->Stir().Stirrable(); }));
}

// Only the outlined part takes the plaster: rubbing another band leaves the part bare and the shovel
// goes back to its carrying place with its load. A covered part is finished, and once finished it
// hears no more of its surface. After the third part the next session comes with Next hidden.
TEST_F(Lv4CementTest, EachPartIsPlasteredOnItsOwnSurfaceAndFinishedPartsStayFinished) {
    ASSERT_NO_FATAL_FAILURE(Mix());
    EXPECT_EQ(cement->CurrentOrder(), 0);
    EXPECT_TRUE(Lv4()->session0->dashedLine->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Lv4()->session0->dashedLine->GetChild(1)->GetGameObject()->ActiveSelf());

    // Part 1's plaster, bare as it will be in its turn, under the blade too.
    engine::ScratchSurface* next = cement->Surface(1);
    next->GetGameObject()->SetActive(true);
    Frames(1);
    next->Fill();
    ASSERT_NO_FATAL_FAILURE(Plaster(1));
    EXPECT_FLOAT_EQ(next->ErasedFraction(), 1) << "the part not in work takes no plaster";
    EXPECT_GE(cement->Surface(0)->ErasedFraction(), Level4::Lv4_Session1::kDoneBare) << "part 0 is not covered";
    EXPECT_EQ(cement->CurrentOrder(), 0);
    WaitForRest(State::Drag);
    EXPECT_LT(glm::distance(Shovel()->GetTransform()->Position(), cement->w_shovelPos->GetChild(3)->Position()), 0.01f);

    ASSERT_TRUE(SweepTool(Shovel(), cement->w_shovelTip.Get(), cement->Surface(0)->GetGameObject()));
    EXPECT_EQ(cement->CurrentOrder(), 1);
    EXPECT_FLOAT_EQ(cement->Surface(0)->ErasedFraction(), 0) << "the finished part is whole";
    WaitForRest(State::Down);
    Tap(ScreenOf(Shovel()));
    WaitForRest(State::Drag);
    // A stroke into the middle of part 1 plasters some of it: the load shrinks, the part is not finished.
    glm::vec2 grab = ScreenOf(Shovel());
    Drag(grab, ScreenOf(cement->Surface(1)->GetTransform()->Position()) + grab - ScreenOf(cement->w_shovelTip->Position()));
    WaitForRest(State::Drag);
    float load = Load();
    EXPECT_LT(load, 1);
    // Part 0's surface changing later reaches nothing.
    cement->Surface(0)->Fill();
    EXPECT_FLOAT_EQ(Load(), load);
    EXPECT_EQ(cement->CurrentOrder(), 1);

    ASSERT_TRUE(SweepTool(Shovel(), cement->w_shovelTip.Get(), cement->Surface(1)->GetGameObject()));
    EXPECT_EQ(cement->CurrentOrder(), 2);
    WaitForRest(State::Down);
    ASSERT_NO_FATAL_FAILURE(Plaster(2));
    EXPECT_EQ(cement->CurrentOrder(), 3);
    ASSERT_TRUE(RunUntil([&] { return Shows(Lv4()->session2.Get()); })) << "the paint comes next";
    EXPECT_FALSE(NextButton()->ActiveSelf());
    EXPECT_FALSE(Lv4()->session0->GetGameObject()->ActiveSelf()) << "the outlines go with the plastering";
    EXPECT_TRUE(Shows(cement->Surface(2))) << "the plaster stays until the paint covers it";
}

}  // namespace
}  // namespace level4test
