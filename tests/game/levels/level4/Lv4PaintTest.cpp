#include <gtest/gtest.h>

#include "src/levels/level4/Lv4_Session3.h"
#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Lv4PaintTest : public Level4SceneTest {
protected:
    void SetUp() override {
        Level4SceneTest::SetUp();
        Record().bodyColor = 2;
        ASSERT_NO_FATAL_FAILURE(OpenAt(2));
        paint = Lv4()->session2.Get();
    }
    glm::vec3 GunAt() const { return paint->w_paintGunTrans->Position(); }
    glm::vec3 RestAt() const { return paint->w_paintGuntPos->GetChild(1)->Position(); }
    float Unpainted() const { return paint->w_scratchManager->ErasedFraction(); }

    PaintSession* paint = nullptr;
};

// A paint dropped beside the bucket goes back and keeps nothing; one dropped in is the egg's colour.
TEST_F(Lv4PaintTest, OnlyAPaintDroppedIntoTheBucketIsTheEggsColour) {
    WaitForList(paint->listPaintColor);
    DropAt(paint->listPaintOp, 1, GunAt());
    EXPECT_EQ(Record().bodyColor, 2);
    EXPECT_EQ(paint->Color(), -1);
    EXPECT_EQ(paint->GetPhase(), PaintSession::Phase::Choosing);

    // Onto the bucket's body, below where the paint pours: the whole bucket takes it.
    DropAt(paint->listPaintOp, 1, paint->m_dropArea->Position() + glm::vec3(0, -1.5f, 0));
    EXPECT_EQ(Record().bodyColor, 1);
    EXPECT_EQ(paint->GetPhase(), PaintSession::Phase::Pouring);
    // The paint can be chosen once.
    ASSERT_TRUE(RunUntil([&] { return paint->GunReady(); }));
    EXPECT_EQ(Record().bodyColor, 1);
    EXPECT_FALSE(paint->listPaintColor->ActiveSelf());
}

// A short spray leaves the egg unfinished: the gun flies back to rest and the child sprays on; a
// press on the gun on its way back takes it where it is. A sweep over the whole egg paints it, shows
// the egg in its colour and goes on to the stickers with Next hidden.
TEST_F(Lv4PaintTest, TheEggIsPaintedOnlyWhenTheSprayHasCoveredIt) {
    ASSERT_NO_FATAL_FAILURE(PourPaint(0));
    EXPECT_FLOAT_EQ(Unpainted(), 1);
    glm::vec2 grab = ScreenOf(paint->w_paintGunTrans->GetGameObject());
    glm::vec2 egg = ScreenOf(paint->w_scratchManager->GetTransform()->Position());
    glm::vec2 offset = grab - ScreenOf(paint->w_sprayPoint->Position());
    Drag(grab, egg + offset, 12);
    EXPECT_LT(Unpainted(), 1);
    EXPECT_GE(Unpainted(), PaintSession::kDoneUnpainted);
    EXPECT_EQ(paint->GetPhase(), PaintSession::Phase::Spraying);
    EXPECT_FALSE(paint->GunReady()) << "the gun flies back";

    // Caught on its way back: it stays where it was caught.
    Frames(2);
    glm::vec3 caught = GunAt();
    Press(ScreenOf(caught));
    Frames(20);
    EXPECT_LT(glm::distance(GunAt(), caught), 0.01f);
    Release(ScreenOf(caught));
    ASSERT_TRUE(RunUntil([&] { return paint->GunReady(); }));
    EXPECT_LT(glm::distance(GunAt(), RestAt()), 0.01f);

    ASSERT_TRUE(SprayAll());
    EXPECT_LT(Unpainted(), PaintSession::kDoneUnpainted);
    EXPECT_EQ(paint->GetPhase(), PaintSession::Phase::Done);
    Level4::Lv4_EggHouse* house = House();
    EXPECT_TRUE(Shows(house->paintImage.Get()));
    EXPECT_EQ(house->paintImage->GetSprite(), house->sources->eggSprite[0]);
    ASSERT_TRUE(RunUntil([&] { return Shows(Lv4()->session3.Get()); })) << "the stickers come next";
    EXPECT_FALSE(paint->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(NextButton()->ActiveSelf());
}

}  // namespace
}  // namespace level4test
