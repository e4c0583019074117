#pragma once

// A headless run of the real engine with the game's types and the built assets: fixed 1/60 s frames,
// the silent audio backend, seeded random numbers and a fresh temporary data folder per test.
#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/sdk/Analytics.h"
#include "src/audio/AudioPlayer.h"
#include "src/core/GameManager.h"
#include "src/core/GameTypes.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/ui/HomePictures.h"
#include "src/services/GAManagerCustom.h"
#include "src/ui/Dialog.h"
#include "src/ui/menu/MenuUIManager.h"

namespace gametest {

// A fresh data folder of the running test's own, made the game's, and removed with this object: keep it
// alive until after the runtime, whose final quit still saves into it.
class TestDataDir {
public:
    explicit TestDataDir(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + TestName())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~TestDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestDataDir(const TestDataDir&) = delete;
    TestDataDir& operator=(const TestDataDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    // One folder name: a parameterised test's name ("Name/2") would otherwise make a folder in a folder,
    // and the outer one would be left behind.
    static std::string TestName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    std::filesystem::path path_;
};

// The game's state that outlives a run of the engine, put back as a fresh start of the program has it,
// so that a test sees nothing of the tests before it in the same process.
inline void ResetGameStatics() {
    LocalDataManager::ResetForTests();
    GameSettings::ResetForTests();
    HomePictures::FinishKeeping();
    HomePictures::SetFolderOverride("");
    LoadSceneManager::LastScene.clear();
    LoadSceneManager::OnLoadSceneDone().RemoveAllListeners();
    LoadSceneManager::BeforeExitScene().RemoveAllListeners();
    LoadSceneManager::OnLoadingScene().RemoveAllListeners();
    ScrewControl3::OnTurningScrew.RemoveAllListeners();
    MenuUIManager::menuScreenTime = 0;
    MenuUIManager::lastPos = glm::vec2(0);
    Dialog::OnTheFirstDialogOpen = nullptr;
    AudioPlayer::isMuteSound = false;
    AudioPlayer::isMuteMusic = false;
    GameplayManager::SetLevelTemplateOverrideForTests(nullptr);
    engine::SafeFile::faultForTests = nullptr;
    // Collection starts off and the game's analytics switch it on when first used.
    engine::sdk::Analytics::Shutdown();
    engine::sdk::Analytics::ScriptDependencyCheck({});
    engine::sdk::Analytics::SetCapture(nullptr);
    engine::sdk::Analytics::SetAnalyticsCollectionEnabled(false);
    GAManagerCustom::ResetForTests();
}

class GameRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        ResetGameStatics();
        engine::Runtime::Options options = engine::Runtime::Options::Headless(LB_TEST_ASSETS);
        options.platform.width = ScreenWidth();
        ASSERT_TRUE(runtime.Open(options));
        // Each test starts from a fresh record in its own data folder and from level 0.
        LocalDataManager::ResetForTests();
        if (GameManager* config = GameManager::Instance()) config->SetCurrentLevel(0);
    }
    // Pixels across the headless screen, 1080 high; a test of other shapes of screen says its own.
    virtual int ScreenWidth() const { return 1920; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step();
    }
    // Runs frames until about this many seconds of game time have passed.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
    engine::World& World() { return runtime.GetWorld(); }

    // Pointer input at screen points (pixels) through the real input path, one frame per step.
    void Press(glm::vec2 at) {
        runtime.Events().QueuePointerDown(at);
        Frames(1);
    }
    void Release(glm::vec2 at) {
        runtime.Events().QueuePointerUp(at);
        Frames(1);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Presses at from, moves to to in steps (one per frame), releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            runtime.Events().QueuePointerMove(from + (to - from) * (float(i) / steps));
            Frames(1);
        }
        Release(to);
    }
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

private:
    TestDataDir dataDir_{"lb-test-"};

protected:
    engine::Runtime runtime;
};

}  // namespace gametest
