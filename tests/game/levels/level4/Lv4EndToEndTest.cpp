/*
 * Plays the level once with the automatic player, reads the save back from disk, then starts a
 * second runtime and compares the house in the menu with that save. The player's recorded drops
 * are the expected values for the save, and the save in turn is the expected value for the menu.
 * Both runs share one data directory, so the first runtime must be destroyed before the file is
 * read and the second one started.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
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
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/GameTestSupport.h"

namespace level4test {
namespace {

using autoplay::Autoplayer;

// The sessions as the player numbers them (from 1).
constexpr int kPaintSession = 3;
// Counted from 1, so each number is one above the matching session field: session3 holds the
// stickers and is 4 here.
constexpr int kStickerSession = 4;
constexpr int kFirstDoorSession = 5;
constexpr int kBottomSession = 8;

// Later drops replace earlier ones, so the last match wins: options 2 then 0 in session 5 give 0.
// A session without drops gives -1.
int LastDrop(const std::vector<Autoplayer::Drop>& drops, int session) {
    int option = -1;
    for (const Autoplayer::Drop& d : drops)
        if (d.session == session) option = d.option;
    return option;
}

// The egg house played by the built-in player from the first scene back to the menu, with the save
// file in between, and a second run of the program whose menu builds the house from that file.
class Lv4EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    void TearDown() override {
        runtime_.reset();
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
    }
    // Expects runtime_ to be empty: the assignment builds the new runtime before it would destroy
    // an old one. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    engine::Runtime& Start() {
        runtime_ = std::make_unique<engine::Runtime>();
        EXPECT_TRUE(runtime_->Open(engine::Runtime::Options::Headless(LB_TEST_ASSETS)));
        gametest::ResetGameStatics();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        EXPECT_TRUE(runtime_->LoadFirstScene());
        return *runtime_;
    }
    const std::string& Scene() const { return runtime_->Scenes().GetActiveScene().Name(); }
    // Gives up after 10000 steps, which with the 1 ms sleeps is at least ten seconds. If the scene
    // is already active, no step is run.
    bool ReachScene(const std::string& name) {
        for (int i = 0; i < 10000 && Scene() != name; ++i) {
            runtime_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Scene() == name;
    }

    gametest::TestDataDir dataDir_{"lb-level4-"};
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(Lv4EndToEndTest, TheEggIsPlayedFromInitToTheMenuAndAFreshRunShowsItAsBuilt) {
    Autoplayer player(Start(), {4, 21});
    ASSERT_EQ(player.Run(), 0) << player.Failure();
    EXPECT_EQ(Scene(), "MenuScreen");
    // Copied now, while the runtime the player worked on still exists.
    const std::vector<Autoplayer::Drop> drops = player.Drops();
    // The run ends as the program's does: the quit saves.
    runtime_.reset();

    std::optional<UserData> saved =
        JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
    ASSERT_TRUE(saved);
    const UserData::Level4& egg = saved->level4;
    EXPECT_TRUE(egg.isPlayed);
    EXPECT_EQ(egg.bodyColor, LastDrop(drops, kPaintSession));
    // Doors 0, 1 and 2 are sessions 5, 6 and 7.
    for (int door = 0; door < 3; ++door)
        EXPECT_EQ(egg.doorType[size_t(door)], LastDrop(drops, kFirstDoorSession + door)) << door;
    EXPECT_EQ(egg.bottomType, LastDrop(drops, kBottomSession));
    // Stickers add up instead of replacing each other, so the whole sequence of drops is compared,
    // repeated kinds included.
    std::vector<int> stuck;
    for (const Autoplayer::Drop& d : drops)
        if (d.session == kStickerSession) stuck.push_back(d.option);
    std::vector<int> savedIds;
    for (const UserData::ObjectPos2& sticker : egg.listStickers) savedIds.push_back(sticker.id);
    EXPECT_EQ(savedIds, stuck) << "one sticker saved per drop, in order";

    Start();
    ASSERT_TRUE(ReachScene("HomeScreen"));
    runtime_->Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(ReachScene("MenuScreen"));
    runtime_->Step();
    engine::GameObject* canvas = runtime_->GetWorld().Find("Canvas");
    MenuUIManager* menu = canvas ? canvas->GetComponent<MenuUIManager>() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->levelViews.size(), 4u);
    auto* shown = dynamic_cast<Level4::Lv4_EggHouse*>(menu->levelViews[4]->_objectHandmade.Get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->normalObj->ActiveInHierarchy());
    EXPECT_FALSE(shown->defaultObj->ActiveSelf());
    EXPECT_EQ(shown->paintImage->GetSprite(), shown->sources->eggSprite[size_t(egg.bodyColor)]);
    for (int door = 0; door < 3; ++door)
        EXPECT_EQ(shown->doorsImage[size_t(door)]->GetSprite(),
                  shown->sources->doorSprite[size_t(egg.doorType[size_t(door)])])
            << door;
    EXPECT_EQ(shown->bottomImage[1]->GetSprite(), shown->sources->bottomFontSprite[size_t(egg.bottomType)]);
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(shown->Stickers().size(), egg.listStickers.size());
    for (size_t i = 0; i < egg.listStickers.size(); ++i) {
        // Saved places are relative to the sticker's parent, hence the local position.
        glm::vec3 at = shown->Stickers()[i]->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, egg.listStickers[i].posX) << i;
        EXPECT_FLOAT_EQ(at.y, egg.listStickers[i].posY) << i;
    }
}

}  // namespace
}  // namespace level4test
