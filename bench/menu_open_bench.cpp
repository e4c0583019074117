// Scene changes the way the game makes them (through the loading panel, every frame drawn, the load
// waiting for the pictures parsed on the worker as in a window): home screen to menu, menu to the
// play scene of Level 5, and back to the menu. Each is timed from the call that changes the scene to
// the end of the first frame of the new one, frames paced at 60 a second as in a window; the worst
// single frame of the three changes is kept too. Putting the pixels together in software says nothing
// of a tablet's GPU, so that part of a frame is left out; rasterising SVGs into textures is counted.
// The menu is opened with no home built and with all six built from a played record. Each run starts
// a fresh runtime with an empty resource store, so templates and pictures load cold.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/core/GameManager.h"
#include "src/core/GameTypes.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/save/LocalDataManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPlayedLevel = 5;
constexpr int kMaxFrames = 2000;
constexpr std::chrono::microseconds kFrame(16667);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Change {
    double totalMs = -1;  // negative when the scene never came
    double worstFrameMs = 0;
};

// One drawn frame as a window would pace it; its cost without the software compositing, at least 1/60 s.
double PacedFrameMs(engine::Runtime& runtime) {
    double rasterised = engine::Sprite::RasterisingSeconds();
    Clock::time_point start = Clock::now();
    runtime.Step(true);
    double wallMs = Ms(Clock::now() - start);
    double rasterMs = (engine::Sprite::RasterisingSeconds() - rasterised) * 1000;
    double compositingMs = std::max(0.0, runtime.Render().LastDrawSeconds() * 1000 - rasterMs);
    // The worker parses pictures meanwhile, as it has the rest of each frame in a window.
    std::this_thread::sleep_until(start + kFrame);
    return std::max(wallMs - compositingMs, Ms(kFrame));
}

// Drawn frames until the named scene is active, then its first frame.
Change RunUntilScene(engine::Runtime& runtime, const std::string& name) {
    Change change{0, 0};
    for (int i = 0; i < kMaxFrames; ++i) {
        bool arrived = runtime.Scenes().GetActiveScene().Name() == name;
        double ms = PacedFrameMs(runtime);
        change.totalMs += ms;
        change.worstFrameMs = std::max(change.worstFrameMs, ms);
        if (arrived) return change;
    }
    return Change{};
}

Change ChangeScene(engine::Runtime& runtime, const std::string& name) {
    LoadSceneManager::LoadScene(name);
    return RunUntilScene(runtime, name);
}

void MarkAllPlayed() {
    UserData& record = LocalDataManager::Instance()->userData;
    for (UserData::LevelData* level : std::initializer_list<UserData::LevelData*>{
             &record.level0, &record.level1, &record.level2, &record.level3, &record.level4, &record.level5})
        level->isPlayed = true;
    record.level1.umbrellaType = 2;
    record.level1.slideType = 1;
}

// Home to menu, menu to play, play to menu; empty when a scene did not come.
std::vector<Change> ChangeScenesOnce(bool built) {
    fs::path data = fs::temp_directory_path() / ("lb-bench-menu-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    std::vector<Change> changes;
    {
        engine::Runtime runtime;
        if (!runtime.Open(engine::Runtime::Options::Headless(LB_BENCH_ASSETS))) return {};
        runtime.Scenes().SetAwaitPictures(true);
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        engine::sdk::AdsTestNetwork::Shared().SetScript({0.0, 0.0, 0.0});
        runtime.LoadFirstScene();
        if (RunUntilScene(runtime, "HomeScreen").totalMs < 0) return {};
        if (built) MarkAllPlayed();
        changes.push_back(ChangeScene(runtime, "MenuScreen"));
        if (GameManager* game = GameManager::Instance()) game->SetCurrentLevel(kPlayedLevel);
        changes.push_back(ChangeScene(runtime, "Gameplay"));
        changes.push_back(ChangeScene(runtime, "MenuScreen"));
    }
    LocalDataManager::ResetForTests();
    engine::Resources::ClearCache();
    fs::remove_all(data);
    for (const Change& change : changes)
        if (change.totalMs < 0) return {};
    return changes;
}

void BM_SceneChanges(benchmark::State& state) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    std::vector<double> homeToMenu, menuToPlay, playToMenu;
    double worstFrame = 0;
    for (auto _ : state) {
        std::vector<Change> changes = ChangeScenesOnce(state.range(0) != 0);
        if (changes.empty()) {
            state.SkipWithError("a scene did not open");
            return;
        }
        homeToMenu.push_back(changes[0].totalMs);
        menuToPlay.push_back(changes[1].totalMs);
        playToMenu.push_back(changes[2].totalMs);
        for (const Change& change : changes) worstFrame = std::max(worstFrame, change.worstFrameMs);
    }
    state.counters["home_menu_ms"] = Median(homeToMenu);
    state.counters["home_menu_max_ms"] = *std::max_element(homeToMenu.begin(), homeToMenu.end());
    state.counters["menu_play_ms"] = Median(menuToPlay);
    state.counters["play_menu_ms"] = Median(playToMenu);
    state.counters["worst_frame_ms"] = worstFrame;
}
BENCHMARK(BM_SceneChanges)->ArgName("built")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
