#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resource/AssetFaults.h"

#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Lv4EggHouseTest : public Level4SceneTest {
protected:
    void SetUp() override {
        Level4SceneTest::SetUp();
        OpenPlayScene();
        house = House();
        ASSERT_NE(house, nullptr);
    }
    // The stickers shown now, as their saved entries would read.
    std::vector<UserData::ObjectPos2> ShownStickers() const {
        std::vector<UserData::ObjectPos2> shown;
        const auto& sprites = house->sources->stickerSprite;
        for (const auto& sticker : house->Stickers()) {
            if (!sticker->ActiveInHierarchy()) continue;
            auto sprite = sticker->GetComponent<engine::Image>()->GetSprite();
            int id = int(std::find(sprites.begin(), sprites.end(), sprite) - sprites.begin());
            glm::vec3 at = sticker->GetTransform()->LocalPosition();
            shown.push_back({id, at.x, at.y});
        }
        return shown;
    }

    Level4::Lv4_EggHouse* house = nullptr;
};

TEST_F(Lv4EggHouseTest, AnUnplayedLevelShowsOnlyTheUnbuiltPlaceWhateverTheRecordHolds) {
    UserData::Level4& record = Record();
    record.isPlayed = false;
    record.bodyColor = 2;
    record.bottomType = 1;
    record.listStickers = {{3, 10, 20}};
    house->SetObject();
    EXPECT_TRUE(Shows(house->defaultObj.Get()->GetTransform()));
    EXPECT_FALSE(house->normalObj->ActiveSelf());
    EXPECT_TRUE(ShownStickers().empty());
}

// Showing the saved house twice (the menu builds it again after every visit) shows it once: the same
// stickers at their saved places, in their order, each once, and every saved choice.
TEST_F(Lv4EggHouseTest, ThePlayedHouseShowsEverySavedChoiceAndShowingItAgainNeverDoublesTheStickers) {
    UserData::Level4& record = Record();
    record.isPlayed = true;
    record.bodyColor = 4;
    record.doorType = {2, 0, 1};
    record.bottomType = 2;
    record.listStickers = {{3, -120, 80}, {3, 40.5f, -60}, {10, 0, 150}};
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        house->SetObject();
        EXPECT_EQ(ShownStickers(), record.listStickers);
        EXPECT_FALSE(house->defaultObj->ActiveSelf());
        EXPECT_TRUE(Shows(house->paintImage.Get()));
        EXPECT_EQ(house->paintImage->GetSprite(), house->sources->eggSprite[4]);
        for (int door = 0; door < 3; ++door) {
            EXPECT_TRUE(Shows(house->doorsImage[size_t(door)].Get())) << door;
            EXPECT_EQ(house->doorsImage[size_t(door)]->GetSprite(),
                      house->sources->doorSprite[size_t(record.doorType[size_t(door)])])
                << door;
            for (const auto& rung : house->ladder[size_t(door)].trans)
                EXPECT_TRUE(rung->GetGameObject()->ActiveInHierarchy()) << door;
        }
        EXPECT_EQ(house->bottomImage[0]->GetSprite(), house->sources->bottomBehindSprite[2]);
        EXPECT_EQ(house->bottomImage[1]->GetSprite(), house->sources->bottomFontSprite[2]);
        EXPECT_TRUE(Shows(house->shadow1Image.Get()));
        EXPECT_FALSE(house->shadow0Image->GetGameObject()->ActiveSelf());
    }
    // A replay that places fewer stickers shows only those.
    record.listStickers = {{1, 5, 5}};
    house->SetObject();
    EXPECT_EQ(ShownStickers(), record.listStickers);
}

// A saved choice the pictures do not cover (an older or damaged file) leaves that part as it was
// instead of reading past the list.
TEST_F(Lv4EggHouseTest, AChoiceOutsideThePicturesIsIgnored) {
    UserData::Level4& record = Record();
    record.isPlayed = true;
    record.bodyColor = 99;
    record.doorType = {-1, 7, 0};
    record.bottomType = 3;
    record.listStickers = {{11, 0, 0}, {0, 1, 2}};
    house->SetObject();
    EXPECT_FALSE(house->paintImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(house->doorsImage[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(house->doorsImage[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shows(house->doorsImage[2].Get()));
    EXPECT_FALSE(house->bottomImage[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ShownStickers(), (std::vector<UserData::ObjectPos2>{{0, 1, 2}}));
}

// The counts the house relies on are checked: a ladder short of a rung is reported.
TEST_F(Lv4EggHouseTest, ALadderShortOfARungIsReported) {
    EXPECT_TRUE(engine::ValidateComponent(*house));
    house->ladder[1].trans.pop_back();
    EXPECT_FALSE(engine::ValidateComponent(*house));
}

}  // namespace
}  // namespace level4test
