// Opening the menu from the home screen, every frame drawn: from the call that changes the scene to
// the first frame of the menu. Each island copies the home out of its level's template, so the figure
// is taken with no home built and with all six homes built from a played record. Each run is a fresh
// start of the program, so the templates load cold.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <initializer_list>
#include <string>
#include <thread>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/core/GameTypes.h"
#include "src/core/save/LocalDataManager.h"

namespace {

namespace fs = std::filesystem;

bool RunUntilScene(engine::Runtime& runtime, const std::string& name) {
    for (int i = 0; i < 5000 && runtime.Scenes().GetActiveScene().Name() != name; ++i) {
        runtime.Step(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return runtime.Scenes().GetActiveScene().Name() == name;
}

// Milliseconds from asking for the menu to its first drawn frame; negative when it never came.
double OpenMenuOnce(bool built) {
    fs::path data = fs::temp_directory_path() / ("lb-bench-menu-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    double ms = -1;
    {
        engine::Runtime runtime;
        if (!runtime.Open(engine::Runtime::Options::Headless(LB_BENCH_ASSETS))) return ms;
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        engine::sdk::AdsTestNetwork::Shared().SetScript({0.0, 0.0, 0.0});
        runtime.LoadFirstScene();
        if (!RunUntilScene(runtime, "HomeScreen")) return ms;
        if (built) {
            UserData& record = LocalDataManager::Instance()->userData;
            for (UserData::LevelData* level : std::initializer_list<UserData::LevelData*>{
                     &record.level0, &record.level1, &record.level2, &record.level3, &record.level4, &record.level5})
                level->isPlayed = true;
            record.level1.umbrellaType = 2;
            record.level1.slideType = 1;
        }
        auto start = std::chrono::steady_clock::now();
        runtime.Scenes().LoadScene("MenuScreen");
        if (!RunUntilScene(runtime, "MenuScreen")) return ms;
        runtime.Step(true);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    LocalDataManager::ResetForTests();
    fs::remove_all(data);
    return ms;
}

void BM_OpenMenu(benchmark::State& state) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        double ms = OpenMenuOnce(state.range(0) != 0);
        if (ms < 0) {
            state.SkipWithError("the menu did not open");
            return;
        }
        worst = std::max(worst, ms);
        total += ms;
    }
    state.counters["mean_ms"] = total / double(state.iterations());
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_OpenMenu)->ArgName("built")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
