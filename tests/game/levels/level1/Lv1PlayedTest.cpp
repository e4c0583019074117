// The built-in player plays the watermelon home from "Init" through the menu, the preview, every
// session and the photo back to the menu; then the save file holds the played home and its choices,
// and a fresh run's menu builds it.
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/autoplay/Autoplayer.h"
#include "src/core/GameTypes.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/GameTestSupport.h"

namespace level1test {
namespace {

using autoplay::Autoplayer;

// The furniture sessions as the player numbers them (the leaves are session 1).
constexpr int kUmbrellaSession = 5;
constexpr int kChairSession = 7;
constexpr int kSlideSession = 8;

int LastDrop(const std::vector<Autoplayer::Drop>& drops, int session) {
    int option = -1;
    for (const Autoplayer::Drop& d : drops)
        if (d.session == session) option = d.option;
    return option;
}

class Lv1PlayedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    void TearDown() override {
        run.reset();
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
    }
    // A run of the program with whatever the data folder holds; the previous run quits first.
    engine::Runtime& Launch() {
        run.reset();
        run = std::make_unique<engine::Runtime>();
        EXPECT_TRUE(run->Open(engine::Runtime::Options::Headless(LB_TEST_ASSETS)));
        gametest::ResetGameStatics();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        EXPECT_TRUE(run->LoadFirstScene());
        return *run;
    }
    bool ReachScene(const std::string& name) {
        for (int i = 0; i < 10000 && run->Scenes().GetActiveScene().Name() != name; ++i) {
            run->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return run->Scenes().GetActiveScene().Name() == name;
    }

    gametest::TestDataDir folder{"lb-level1-"};
    std::unique_ptr<engine::Runtime> run;
};

TEST_F(Lv1PlayedTest, PlaysTheWatermelonHomeToTheMenuAndAFreshRunShowsItAsBuilt) {
    Autoplayer player(Launch(), {1, 21});
    ASSERT_EQ(player.Run(), 0) << player.Failure();
    EXPECT_EQ(run->Scenes().GetActiveScene().Name(), "MenuScreen");
    const std::vector<Autoplayer::Drop> drops = player.Drops();
    run.reset();

    std::optional<UserData> saved =
        JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
    ASSERT_TRUE(saved);
    const UserData::Level1& home = saved->level1;
    EXPECT_TRUE(home.isPlayed);
    EXPECT_EQ(home.umbrellaType, LastDrop(drops, kUmbrellaSession));
    EXPECT_EQ(home.chairType, LastDrop(drops, kChairSession));
    EXPECT_EQ(home.slideType, LastDrop(drops, kSlideSession));

    engine::Runtime& second = Launch();
    ASSERT_TRUE(ReachScene("HomeScreen"));
    second.Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(ReachScene("MenuScreen"));
    second.Step();
    engine::GameObject* canvas = second.GetWorld().Find("Canvas");
    MenuUIManager* menu = canvas ? canvas->GetComponent<MenuUIManager>() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->levelViews.size(), 1u);
    auto* shown = dynamic_cast<Level1::Lv1_Watermelon*>(menu->levelViews[1]->_objectHandmade.Get());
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
