// The built-in player plays the watermelon home from "Init" through the menu, the preview, every
// session and the photo back to the menu; then the save file holds the played home and its choices,
// and a fresh run's menu builds it.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "src/autoplay/Autoplayer.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "tests/game/ProgramRunTest.h"

namespace level1test {
namespace {

using autoplay::Autoplayer;

// The furniture sessions as the player numbers them (the leaves are session 1).
constexpr int kUmbrellaSession = 5;
constexpr int kChairSession = 7;
constexpr int kSlideSession = 8;

using Lv1PlayedTest = gametest::ProgramRunTest;

TEST_F(Lv1PlayedTest, PlaysTheWatermelonHomeToTheMenuAndAFreshRunShowsItAsBuilt) {
    std::optional<std::vector<Autoplayer::Drop>> played = PlayToTheMenu(1, 21);
    ASSERT_TRUE(played);
    const std::vector<Autoplayer::Drop>& drops = *played;

    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const UserData::Level1& home = saved->level1;
    EXPECT_TRUE(home.isPlayed);
    EXPECT_EQ(home.umbrellaType, LastDrop(drops, kUmbrellaSession));
    EXPECT_EQ(home.chairType, LastDrop(drops, kChairSession));
    EXPECT_EQ(home.slideType, LastDrop(drops, kSlideSession));

    auto* shown = dynamic_cast<Level1::Lv1_Watermelon*>(MenuHomeOfAFreshRun(1));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->defaultObj->ActiveInHierarchy());
    EXPECT_TRUE(shown->pieceObj->ActiveInHierarchy() && shown->ladder->ActiveInHierarchy());
    const Level1::Lv1_SourcesSO& pictures = *shown->sources;
    EXPECT_EQ(shown->umbrellaImage->GetSprite(), pictures.umbrellaSprites[size_t(home.umbrellaType)]);
    EXPECT_EQ(shown->chairImage->GetSprite(), pictures.chairSprites[size_t(home.chairType)]);
    EXPECT_EQ(shown->slideImage->GetSprite(), pictures.slideSprites[size_t(home.slideType)]);
}

}  // namespace
}  // namespace level1test
