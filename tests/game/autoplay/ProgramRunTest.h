#pragma once

// Runs of the whole program for a level's end-to-end test: each run is a start of the program from its
// first scene with its own runtime, reading the record the data folder holds; the run ends as the
// program's does, and the quit saves. After the built-in player has played a level, a fresh run's menu
// shows the home it built.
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
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/GameTestSupport.h"

namespace gametest {

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    void TearDown() override {
        Quit();
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
    }

    // A run of the program from its first scene; a run still going quits first.
    engine::Runtime& Launch() {
        Quit();
        run_ = std::make_unique<engine::Runtime>();
        EXPECT_TRUE(run_->Open(engine::Runtime::Options::Headless(LB_TEST_ASSETS)));
        ResetGameStatics();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        EXPECT_TRUE(run_->LoadFirstScene());
        return *run_;
    }
    void Quit() { run_.reset(); }
    std::string Scene() const { return run_ ? run_->Scenes().GetActiveScene().Name() : std::string(); }

    // Steps frames until the named scene is active; false after limit frames. Each frame leaves a
    // millisecond of real time to the work the game does off its frames (scene loads, the analytics).
    bool ReachScene(const std::string& name, int limit = 10000) {
        for (int i = 0; i < limit && Scene() != name; ++i) {
            run_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Scene() == name;
    }

    // The record in the save file.
    static std::optional<UserData> SavedRecord() {
        return JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
    }
    // The option last dropped in a session (as the player numbers sessions), or -1.
    static int LastDrop(const std::vector<autoplay::Autoplayer::Drop>& drops, int session) {
        int option = -1;
        for (const autoplay::Autoplayer::Drop& d : drops)
            if (d.session == session) option = d.option;
        return option;
    }

    // A fresh run goes from the home screen to the menu, as a child does; the home island level shows
    // there, or null.
    ObjectHandmadeBase* MenuHomeOfAFreshRun(int level) {
        engine::Runtime& run = Launch();
        if (!ReachScene("HomeScreen")) return nullptr;
        run.Scenes().LoadScene("MenuScreen");
        if (!ReachScene("MenuScreen")) return nullptr;
        run.Step();
        engine::GameObject* canvas = run.GetWorld().Find("Canvas");
        MenuUIManager* menu = canvas ? canvas->GetComponent<MenuUIManager>() : nullptr;
        if (!menu || level < 0 || level >= int(menu->levelViews.size()) || !menu->levelViews[size_t(level)])
            return nullptr;
        return menu->levelViews[size_t(level)]->_objectHandmade.Get();
    }

private:
    TestDataDir dataDir_{"lb-program-"};
    std::unique_ptr<engine::Runtime> run_;
};

}  // namespace gametest
