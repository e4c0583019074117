#pragma once

// Whole runs of the program on the real game, as a child would start it again and again: each run
// has its own runtime and reads its record from the test's data folder, which outlives the runs.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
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
    explicit ProgramRunTest(const std::string& dataPrefix = "lb-run-") : dataDir_(dataPrefix) {}

    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    void TearDown() override {
        runtime_.reset();
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
    }

    // A run of the program from its first scene, with whatever the data folder holds.
    engine::Runtime& Start() {
        runtime_ = std::make_unique<engine::Runtime>();
        EXPECT_TRUE(runtime_->Open(engine::Runtime::Options::Headless(LB_TEST_ASSETS)));
        ResetGameStatics();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        EXPECT_TRUE(runtime_->LoadFirstScene());
        return *runtime_;
    }
    // The run ends as the program's does: the quit saves.
    void Quit() { runtime_.reset(); }

    const std::string& Scene() const { return runtime_->Scenes().GetActiveScene().Name(); }

    // Steps frames until the condition holds; false after limit frames. Each frame leaves a millisecond
    // of real time to the work the game does off its frames (scene loads, the analytics check).
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 10000) {
        for (int i = 0; i < limit && !condition(); ++i) {
            runtime_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // The record the last run left in the save file.
    static std::optional<UserData> SavedRecord() {
        return JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
    }

    // A fresh run of the program, gone on from the home screen to the menu as a child would; the
    // menu's manager (null, with a failure, when it does not come).
    MenuUIManager* MenuOfAFreshRun() {
        Start();
        if (!RunUntil([&] { return Scene() == "HomeScreen"; })) return nullptr;
        runtime_->Scenes().LoadScene("MenuScreen");
        if (!RunUntil([&] { return Scene() == "MenuScreen"; })) return nullptr;
        runtime_->Step();
        engine::GameObject* canvas = runtime_->GetWorld().Find("Canvas");
        MenuUIManager* menu = canvas ? canvas->GetComponent<MenuUIManager>() : nullptr;
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // A run in which the built-in player plays level from the first scene back to the menu; the drops it
    // made, or nothing (with a failure) when it did not get there. The run is over: the quit has saved.
    std::optional<std::vector<autoplay::Autoplayer::Drop>> PlayToTheMenu(int level, uint32_t seed) {
        autoplay::Autoplayer player(Start(), {level, seed});
        int code = player.Run();
        EXPECT_EQ(code, 0) << player.Failure();
        EXPECT_EQ(Scene(), "MenuScreen");
        std::vector<autoplay::Autoplayer::Drop> drops = player.Drops();
        Quit();
        if (code != 0) return std::nullopt;
        return drops;
    }

    // The home island level of a fresh run's menu shows, or null.
    ObjectHandmadeBase* MenuHomeOfAFreshRun(int level) {
        MenuUIManager* menu = MenuOfAFreshRun();
        if (!menu || level < 0 || level >= int(menu->levelViews.size()) || !menu->levelViews[size_t(level)])
            return nullptr;
        return menu->levelViews[size_t(level)]->_objectHandmade.Get();
    }

    // The option last dropped in a session (as the player numbers sessions), or -1.
    static int LastDrop(const std::vector<autoplay::Autoplayer::Drop>& drops, int session) {
        int option = -1;
        for (const autoplay::Autoplayer::Drop& d : drops)
            if (d.session == session) option = d.option;
        return option;
    }

    engine::Runtime& Runtime() { return *runtime_; }

private:
    TestDataDir dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gametest
