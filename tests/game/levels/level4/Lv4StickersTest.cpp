#include <vector>

#include <gtest/gtest.h>

#include "src/gameplay/GameplayManager.h"
#include "src/levels/level4/Lv4_DoorSession.h"
#include "src/levels/level4/Lv4_Session3.h"
#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Lv4StickersTest : public Level4SceneTest {
protected:
    void SetUp() override {
        Level4SceneTest::SetUp();
        // Stickers of an earlier play.
        Record().listStickers = {{1, 3, 4}, {2, 5, 6}};
        ASSERT_NO_FATAL_FAILURE(OpenAt(3));
        stickers = Lv4()->session3.Get();
        ASSERT_NO_FATAL_FAILURE(WaitForList(stickers->stickerList));
    }
    glm::vec3 Egg() const { return stickers->stickerDetectTrans->Position(); }
    void Stick(int option, glm::vec3 at) { DropAt(stickers->stickerObjs, option, at); }

    Level4::Lv4_Session3* stickers = nullptr;
};

// Each sticker stays under the finger, not at the egg's middle, and is saved at its place under the
// egg's sticker parent; the stickers of an earlier play are gone, a miss adds none.
TEST_F(Lv4StickersTest, AStickerStaysWhereTheFingerLetsGoAndIsSavedThere) {
    EXPECT_TRUE(Record().listStickers.empty());
    Stick(0, Egg() + glm::vec3(0, 4, 0));
    EXPECT_TRUE(Record().listStickers.empty());
    EXPECT_FALSE(NextButton()->ActiveSelf());

    const std::vector<glm::vec3> points = {Egg() + glm::vec3(-1.2f, 1.5f, 0), Egg() + glm::vec3(1, -0.8f, 0),
                                           Egg() + glm::vec3(-1.2f, 1.5f, 0)};
    const std::vector<int> kinds = {2, 2, 0};
    for (size_t i = 0; i < points.size(); ++i) Stick(kinds[i], points[i]);
    const auto& saved = Record().listStickers;
    ASSERT_EQ(saved.size(), points.size());
    const auto& shown = House()->Stickers();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(saved[i].id, kinds[i]);
        glm::vec3 at = shown[i]->GetTransform()->Position();
        EXPECT_NEAR(at.x, points[i].x, 0.03f);
        EXPECT_NEAR(at.y, points[i].y, 0.03f);
        glm::vec3 local = shown[i]->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(saved[i].posX, local.x);
        EXPECT_FLOAT_EQ(saved[i].posY, local.y);
    }
    EXPECT_EQ(stickers->StickerNumber(), Level4::Lv4_Session3::kStickers - 3);
    ASSERT_TRUE(RunUntil([&] { return NextButton()->ActiveSelf(); }, 120)) << "Next after the first sticker";
}

// After the eleventh sticker the session ends by itself: Next goes at once with its action, so a tap
// where it stood during the close starts nothing, and only the first door session follows.
TEST_F(Lv4StickersTest, TheEleventhStickerEndsTheSessionAndALateTapOnNextStartsNothingMore) {
    glm::vec2 nextAt = ScreenOf(NextButton());
    for (int i = 0; i < Level4::Lv4_Session3::kStickers; ++i) Stick(i % 3, Egg() + glm::vec3(0.1f * float(i), 0, 0));
    EXPECT_EQ(Record().listStickers.size(), size_t(Level4::Lv4_Session3::kStickers));
    EXPECT_FALSE(NextButton()->ActiveSelf());
    EXPECT_FALSE(GameplayManager::Instance()->OnClickNext);
    Tap(nextAt);
    // A twelfth drop while the list closes adds nothing.
    Stick(1, Egg());
    EXPECT_EQ(Record().listStickers.size(), size_t(Level4::Lv4_Session3::kStickers));
    ASSERT_TRUE(RunUntil([&] { return Shows(Lv4()->session4.Get()); })) << "door 0 comes next";
    Seconds(2);
    EXPECT_FALSE(Lv4()->session5->GetGameObject()->ActiveSelf()) << "one door session at a time";
    EXPECT_FALSE(stickers->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace level4test
