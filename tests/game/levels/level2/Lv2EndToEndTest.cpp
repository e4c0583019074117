// The windmill played by the built-in player on the real game, from "Init" through the menu, the
// preview, all eight sessions and the photo back to the menu; then the save file, and a fresh run's
// menu that builds the windmill from it. Each run of the engine is a run of the program.
#include <algorithm>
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
#include "src/levels/level2/Lv2_Fence.h"
#include "src/levels/level2/Lv2_Propeller.h"
#include "src/levels/level2/Lv2_Windmill.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/GameTestSupport.h"

namespace level2test {
namespace {

using autoplay::Autoplayer;

// The sessions that take choices, as the player numbers them.
enum Session { kColourSession = 2, kPropellerSession = 5, kWindowSession = 6, kDoorSession = 7, kFenceSession = 8 };

// Runs the whole program twice inside one test and checks that the choices made in the first run
// survive into the second. The autoplayer's list of drops is the expected result: it is compared
// first with the save file and then with the sprites of the windmill in the menu, so no choice is
// written into the test. Launch puts a new runtime into program, and the first one must be
// destroyed before the file is read and the second one starts. Both runs use the same data
// directory, which is how the second finds what the first saved.
class Lv2EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    // The runtime goes first, so its scene objects are gone before the save singleton and the ad
    // network they may use are reset.
    void TearDown() override {
        program.reset();
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
    }
    // Starts one run up to its first scene. The returned reference lasts only until program is
    // reset or assigned again. The assignment builds the new runtime before it destroys an old
    // one, so a caller who wants one run after another resets program first.
    engine::Runtime& Launch() {
        program = std::make_unique<engine::Runtime>();
        EXPECT_TRUE(program->Open(engine::Runtime::Options::Headless(LB_TEST_ASSETS)));
        // The game's statics outlive a runtime, so they are reset before the first scene loads;
        // otherwise the second run would start with values left by the first.
        gametest::ResetGameStatics();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        EXPECT_TRUE(program->LoadFirstScene());
        return *program;
    }
    // Steps the engine until the named scene is active, or gives up after 10000 frames. With a
    // sleep of 1 ms per frame, a failed wait takes at least ten seconds. A scene that is already
    // active costs no frame.
    bool ReachScene(const std::string& name) {
        for (int frame = 0; frame < 10000 && program->Scenes().GetActiveScene().Name() != name; ++frame) {
            program->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The loop also ends at the frame limit, so the name is compared once more to tell success
        // from giving up.
        return program->Scenes().GetActiveScene().Name() == name;
    }
    // Keeps the order in which the drops were made, which the callers rely on: the last entry is
    // the final choice, and the fence boards are split by position. For example, drops (5,1),
    // (6,0), (5,2) give {1, 2} for session 5.
    static std::vector<int> Options(const std::vector<Autoplayer::Drop>& drops, int session) {
        std::vector<int> options;
        for (const Autoplayer::Drop& d : drops)
            if (d.session == session) options.push_back(d.option);
        return options;
    }

    // Declared before program, so it is destroyed after it, and it stays the same for both
    // launches of a test.
    gametest::TestDataDir data{"lb-level2-"};
    std::unique_ptr<engine::Runtime> program;
};

TEST_F(Lv2EndToEndTest, PlaysTheWindmillBackToTheMenuAndAFreshRunShowsItAsBuilt) {
    engine::Runtime& first = Launch();
    Autoplayer player(first, {2, 13});
    ASSERT_EQ(player.Run(), 0) << player.Failure();
    // The drops are copied out because player works on the first runtime, which the next line
    // destroys; neither player nor first may be used after that.
    const std::vector<Autoplayer::Drop> drops = player.Drops();
    program.reset();

    std::optional<UserData> saved =
        JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
    ASSERT_TRUE(saved);
    const UserData::Level2& windmill = saved->level2;
    EXPECT_TRUE(windmill.isPlayed);
    // A session may take several drops while the save has one field for it, so only the last drop
    // is compared. The emptiness check must come first, because back() on an empty vector is
    // undefined.
    for (auto [session, field] : {std::pair{kColourSession, windmill.bodyColor},
                                  {kPropellerSession, windmill.propellerType},
                                  {kWindowSession, windmill.windowType},
                                  {kDoorSession, windmill.doorType}}) {
        std::vector<int> options = Options(drops, session);
        ASSERT_FALSE(options.empty()) << "a drop in session " << session;
        EXPECT_EQ(field, options.back()) << "session " << session << " keeps the last drop";
    }
    std::vector<int> boards = Options(drops, kFenceSession);
    // This has to stop the test on failure, since the code below reads boards up to index 5.
    ASSERT_EQ(boards.size(), 6u) << "three boards for each fence";
    // The boards come in playing order, the first fence's three and then the second's. Boards {2,
    // 0, 1, 1, 1, 2} would have to be saved as fence0 {2, 0, 1} and fence1 {1, 1, 2}.
    EXPECT_TRUE(std::equal(windmill.fence0.begin(), windmill.fence0.end(), boards.begin()));
    EXPECT_TRUE(std::equal(windmill.fence1.begin(), windmill.fence1.end(), boards.begin() + 3));

    // A fresh run's menu builds island 2's windmill from the file, its sails turning.
    engine::Runtime& second = Launch();
    ASSERT_TRUE(ReachScene("HomeScreen"));
    second.Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(ReachScene("MenuScreen"));
    second.Step();
    engine::GameObject* canvas = second.GetWorld().Find("Canvas");
    // A missing canvas leads to a null menu, so the assertion below reports it instead of the
    // lookup crashing.
    MenuUIManager* menu = canvas ? canvas->GetComponent<MenuUIManager>() : nullptr;
    ASSERT_NE(menu, nullptr);
    // The cast gives null if the view holds no object or one of another type, which the next
    // assertion catches.
    auto* shown = dynamic_cast<Level2::Lv2_Windmill*>(menu->levelViews[2]->_objectHandmade.Get());
    ASSERT_NE(shown, nullptr);
    const Level2::Lv2_SourcesSO& sources = *shown->sources;
    EXPECT_TRUE(shown->normalObj->ActiveInHierarchy());
    // The expected sprites are looked up with the numbers read from the file, so these checks tie
    // the saved values to what the menu shows.
    EXPECT_EQ(shown->bodyImage->GetSprite(), sources.houseColor[size_t(windmill.bodyColor)]);
    EXPECT_EQ(shown->windowImage->GetSprite(), sources.window[size_t(windmill.windowType)]);
    EXPECT_EQ(shown->doorImage->GetSprite(), sources.door[size_t(windmill.doorType)]);
    EXPECT_EQ(shown->propeller->image->GetGameObject()->GetComponent<engine::Image>()->GetSprite(),
              sources.propeller[size_t(windmill.propellerType)]);
    EXPECT_TRUE(shown->propeller->Spinning());
    for (int board = 0; board < 3; ++board) {
        EXPECT_EQ(shown->fences[0]->vertical[size_t(board)]->GetSprite(),
                  sources.fenceSprites[size_t(boards[size_t(board)])]);
        EXPECT_EQ(shown->fences[1]->vertical[size_t(board)]->GetSprite(),
                  sources.fenceSprites[size_t(boards[size_t(board) + 3])]);
    }
}

}  // namespace
}  // namespace level2test
