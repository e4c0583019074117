#include <gtest/gtest.h>

#include "src/levels/level4/Lv4_Session0.h"
#include "src/levels/level4/Lv4_Session1.h"
#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Lv4ShellTest : public Level4SceneTest {
protected:
    void SetUp() override {
        Level4SceneTest::SetUp();
        OpenPlayScene();
        shell = Lv4()->session0.Get();
    }
    void WaitForPiece(int k) {
        ASSERT_TRUE(RunUntil([&] {
            const auto& drag = shell->Pieces().Drag();
            return shell->CurrentStep() == k && drag && !drag->isLock;
        })) << "piece " << k;
    }
    engine::GameObject* Piece() const { return shell->pieceImage[1]->GetGameObject(); }
    engine::GameObject* Place(int k) const { return shell->pieceInEggTrans->GetChild(k)->GetGameObject(); }

    Level4::Lv4_Session0* shell = nullptr;
};

// A piece let go outside its place jumps back into the carrier at its normal size and the count stays;
// each piece goes only into its own place, in order; the egg shows whole 2 s after the fourth.
TEST_F(Lv4ShellTest, EachPieceGoesIntoItsOwnPlaceAndTheEggShowsAfterTheFourth) {
    WaitForPiece(0);
    EXPECT_EQ(shell->pieceImage[1]->GetSprite(), Lv4()->sources->eggPieces[0]);
    // Piece 0 dropped on piece 3's place.
    Drag(ScreenOf(Piece()), ScreenOf(Place(3)->GetTransform()->Position()));
    EXPECT_EQ(shell->CurrentStep(), 0);
    EXPECT_FALSE(Place(0)->ActiveSelf());
    EXPECT_FALSE(Place(3)->ActiveSelf());
    EXPECT_EQ(Piece()->GetTransform()->LocalPosition(), glm::vec3(0));
    EXPECT_EQ(Piece()->GetTransform()->LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_TRUE(shell->pieceImage[0]->GetGameObject()->ActiveSelf()) << "the copy in the carrier is back";

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        WaitForPiece(k);
        EXPECT_EQ(shell->pieceImage[1]->GetSprite(), Lv4()->sources->eggPieces[size_t(k)]);
        Drag(ScreenOf(Piece()), ScreenOf(Place(k)->GetTransform()->Position()));
        EXPECT_TRUE(Place(k)->ActiveSelf());
        EXPECT_EQ(shell->CurrentStep(), k + 1);
    }
    Seconds(1.8f);
    EXPECT_FALSE(House()->normalObj->ActiveSelf()) << "the egg waits 2 s";
    EXPECT_FALSE(Shows(Lv4()->session1.Get()));
    ASSERT_TRUE(RunUntil([&] { return Shows(Lv4()->session1.Get()); }, 60));
    EXPECT_TRUE(House()->normalObj->ActiveSelf());
    EXPECT_TRUE(Shows(House()->shadow0Image.Get()));
    EXPECT_FALSE(shell->pieceInEggTrans->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace level4test
