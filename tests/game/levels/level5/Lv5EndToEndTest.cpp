// The built-in player on the real game with the can house: from "Init" through the menu and the
// preview, every session and the photo, back to the menu; then the save file holds the played can
// with the choices made, and a fresh run's menu builds it as the level left it, bolts on.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "src/autoplay/Autoplayer.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/ProgramRunTest.h"

namespace {

using autoplay::Autoplayer;
using Level5::Lv5_CanHouse;

// The sessions with drops, as the player numbers them (in play order, from 1).
constexpr int kPaint = 2;
// Window 0, the door and window 1, in the order of the record's doorWindowType.
constexpr int kOpenings[] = {4, 5, 6};
constexpr int kHead = 7;
constexpr int kFin = 8;
constexpr int kTail = 9;

class Lv5EndToEndTest : public gametest::ProgramRunTest {
protected:
    Lv5EndToEndTest() : ProgramRunTest("lb-level5-") {}

    static int LastIn(const std::vector<Autoplayer::Drop>& drops, int session) {
        int last = -1;
        for (const Autoplayer::Drop& d : drops)
            if (d.session == session) last = d.option;
        return last;
    }
};

TEST_F(Lv5EndToEndTest, PlaysTheCanHouseBackToTheMenuAndAFreshRunShowsItAsBuilt) {
    std::optional<std::vector<Autoplayer::Drop>> played = PlayToTheMenu(5, 21);
    ASSERT_TRUE(played);
    const std::vector<Autoplayer::Drop>& drops = *played;

    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const UserData::Level5& can = saved->level5;
    EXPECT_TRUE(can.isPlayed);
    EXPECT_EQ(can.bodyColor, LastIn(drops, kPaint));
    EXPECT_EQ(can.headType, LastIn(drops, kHead));
    EXPECT_EQ(can.finType, LastIn(drops, kFin));
    EXPECT_EQ(can.tailType, LastIn(drops, kTail));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(can.doorWindowType[size_t(k)], LastIn(drops, kOpenings[k])) << "part " << k;

    MenuUIManager* menu = MenuOfAFreshRun();
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->levelViews.size(), 5u);
    auto* shown = dynamic_cast<Lv5_CanHouse*>(menu->levelViews[5]->_objectHandmade.Get());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->sources, nullptr);
    const Level5::Lv5_SourcesSO& sources = *shown->sources;
    EXPECT_FALSE(shown->defaultObj->ActiveSelf());
    EXPECT_TRUE(shown->normalObj->ActiveInHierarchy());
    EXPECT_EQ(shown->paintImage->GetSprite(), sources.wallColorSprite[size_t(can.bodyColor)]);
    EXPECT_EQ(shown->headImage->GetSprite(), sources.headSprite[size_t(can.headType)]);
    EXPECT_EQ(shown->finImage->GetSprite(), sources.finSprite[size_t(can.finType)]);
    EXPECT_EQ(shown->tailImage->GetSprite(), sources.tailSprite[size_t(can.tailType)]);
    EXPECT_EQ(shown->windowImage[0]->GetSprite(), sources.windowSprite[size_t(can.doorWindowType[0])]);
    EXPECT_EQ(shown->doorImage->GetSprite(), sources.doorSprite[size_t(can.doorWindowType[1])]);
    EXPECT_EQ(shown->windowImage[1]->GetSprite(), sources.windowSprite[size_t(can.doorWindowType[2])]);
    engine::GameObject* doorHinge = shown->doorHingeGO[size_t(can.doorWindowType[1])].Get();
    ASSERT_NE(doorHinge, nullptr);
    EXPECT_TRUE(doorHinge->GetTransform()->GetChild(0)->GetGameObject()->ActiveInHierarchy()) << "bolts on";
    engine::GameObject* windowHinge = shown->windowHinge2GO[size_t(can.doorWindowType[2])].Get();
    ASSERT_NE(windowHinge, nullptr);
    EXPECT_TRUE(windowHinge->GetTransform()->GetChild(1)->GetGameObject()->ActiveInHierarchy()) << "bolts on";
}

}  // namespace
