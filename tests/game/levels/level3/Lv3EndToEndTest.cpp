// The built-in player on the real game with the ice house: from "Init" through the menu and the
// preview, every session and the photo, back to the menu; then the save file holds the played house
// with the choices made, and a fresh run's menu builds it as the level left it.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/autoplay/Autoplayer.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/ProgramRunTest.h"

namespace {

using autoplay::Autoplayer;
using Level3::Lv3_IceHouse;

// The sessions with drops, as the player numbers them: the first row of bricks, the cream (and the
// second row), the door, the statue and the chair.
constexpr int kFirstRow = 1;
constexpr int kSecondRow = 2;
constexpr int kDoor = 5;
constexpr int kStatue = 6;
constexpr int kChair = 9;

class Lv3EndToEndTest : public gametest::ProgramRunTest {
protected:
    Lv3EndToEndTest() : ProgramRunTest("lb-level3-") {}

    static std::vector<int> DropsIn(const std::vector<Autoplayer::Drop>& drops, int session) {
        std::vector<int> options;
        for (const Autoplayer::Drop& d : drops)
            if (d.session == session) options.push_back(d.option);
        return options;
    }
};

TEST_F(Lv3EndToEndTest, PlaysTheIceHouseBackToTheMenuAndAFreshRunShowsItAsBuilt) {
    std::optional<std::vector<Autoplayer::Drop>> played = PlayToTheMenu(3, 21);
    ASSERT_TRUE(played);
    const std::vector<Autoplayer::Drop>& drops = *played;
    std::vector<int> bricks = DropsIn(drops, kFirstRow);
    std::vector<int> secondRow = DropsIn(drops, kSecondRow);
    bricks.insert(bricks.end(), secondRow.begin(), secondRow.end());
    ASSERT_EQ(bricks.size(), 7u) << "each brick the child lays is one drop";

    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const UserData::Level3& house = saved->level3;
    EXPECT_TRUE(house.isPlayed);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(house.brickType[size_t(i)], bricks[size_t(i)]) << "brick " << i;
    for (int i = 7; i < Lv3_IceHouse::kBricks; ++i) {
        EXPECT_GE(house.brickType[size_t(i)], 0) << "brick " << i;
        EXPECT_LE(house.brickType[size_t(i)], 2) << "brick " << i;
    }
    EXPECT_EQ(house.doorType, DropsIn(drops, kDoor).back());
    EXPECT_EQ(house.statueType, DropsIn(drops, kStatue).back());
    EXPECT_EQ(house.chairType, DropsIn(drops, kChair).back());

    // A fresh run's menu shows the house the child finished.
    MenuUIManager* menu = MenuOfAFreshRun();
    ASSERT_NE(menu, nullptr);
    auto* shown = dynamic_cast<Lv3_IceHouse*>(menu->levelViews[3]->_objectHandmade.Get());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->sources, nullptr);
    const Level3::Lv3_SourcesSO& sources = *shown->sources;
    EXPECT_FALSE(shown->defaultObj->ActiveSelf());
    for (int i = 0; i < Lv3_IceHouse::kBricks; ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        Level3::Lv3_Brick* brick = shown->Brick(i);
        ASSERT_NE(brick, nullptr);
        EXPECT_TRUE(brick->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(brick->image->GetSprite(), sources.ice_Cream[size_t(house.brickType[size_t(i)])]);
    }
    EXPECT_EQ(shown->doorImage->GetSprite(), sources.doorImage[size_t(house.doorType)]);
    EXPECT_EQ(shown->statueImage->GetSprite(), sources.statueImage[size_t(house.statueType)]);
    EXPECT_EQ(shown->chairImage->GetSprite(), sources.chairImage[size_t(house.chairType)]);
    EXPECT_TRUE(shown->snowImage->ActiveInHierarchy());
    EXPECT_TRUE(shown->waterHole->ActiveInHierarchy());
}

}  // namespace
