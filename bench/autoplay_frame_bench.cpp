// The frames of a whole level played by the built-in player, from the first scene to the menu again.
// The update of a frame is input, physics, behaviours, routines, tweens and building the draw list,
// without drawing it and without rasterising SVGs into textures, which sprites do the first time they
// are drawn at a new size: that time is reported apart. Percentiles of the update (median, 99th,
// worst) over every frame and over the frames that load no scene; the time a frame spends rasterising
// at the 99th percentile and at worst; draw calls per frame; heap allocations per frame (every thread
// counts). Test ads do not fill, so no frame waits on a full-screen ad. Sprites get an animation's next
// frame ready on a background thread; a frame that needs one still under way waits for it, and that
// wait counts as rasterising. The run goes as fast as it can, and again at 60 frames a second of real
// time, as a child plays it, where the background thread has a frame's time to work. The drawn run
// draws every frame into memory, as a window would, so textures are uploaded and their SVGs rasterised
// when first drawn (a run that only builds its frames rasterises nothing). Frames that load no scene
// and take over 33 ms of update and rasterising (drawing the pixels themselves aside) are hitches:
// their count and the worst frame are printed (the start-up's frames before the home screen aside). Loads in the drawn run wait, as in a window, for the
// worker to parse the pictures of the scene they load.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/autoplay/Autoplayer.h"
#include "src/core/GameTypes.h"
#include "src/core/save/LocalDataManager.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    // Update without rasterisation, and the rasterisation, milliseconds.
    double ms = 0;
    double rasterMs = 0;
    int drawCalls = 0;
    long long allocations = 0;
    // Whether the active scene changed during the frame, and whether it became the menu (which
    // loads every island's level template to copy its home).
    bool sceneChange = false;
    bool toMenu = false;
    // Whether the program was still starting: the first scene was loading the home screen.
    bool startUp = false;
};

template <class T, class Key>
T Percentile(const std::vector<Frame>& frames, Key key, double share) {
    if (frames.empty()) return T{};
    std::vector<T> values;
    values.reserve(frames.size());
    for (const Frame& f : frames) values.push_back(key(f));
    std::sort(values.begin(), values.end());
    size_t at = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
    return values[at];
}

// Plays the level once; false when the player did not finish.
bool PlayOnce(int level, bool realTime, bool drawn, std::vector<Frame>& frames) {
    fs::path data = fs::temp_directory_path() / ("lb-bench-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    bool finished = false;
    {
        engine::Runtime runtime;
        if (!runtime.Open(engine::Runtime::Options::Headless(LB_BENCH_ASSETS))) return false;
        LocalDataManager::ResetForTests();
        engine::sdk::AdsTestNetwork::Shared().Reset();
        engine::sdk::AdsTestNetwork::Shared().SetScript({0.0, 0.0, 0.0});
        // Drawn, as in a window: loads let the worker parse their pictures first.
        runtime.Scenes().SetAwaitPictures(drawn);
        runtime.SetDrawingStandIns(drawn);
        runtime.LoadFirstScene();
        autoplay::Autoplayer player(runtime, {level, 1});
        frames.clear();
        frames.reserve(1 << 16);
        const std::string first = engine::SceneManager::FirstSceneName();
        bool started = false;
        while (player.Tick() == autoplay::Autoplayer::Status::Running) {
            std::string before = runtime.Scenes().GetActiveScene().Name();
            long long allocations = bench::Allocations();
            double rasterised = engine::Sprite::RasterisingSeconds();
            auto start = std::chrono::steady_clock::now();
            runtime.Step(drawn);
            auto end = std::chrono::steady_clock::now();
            Frame f;
            f.rasterMs = (engine::Sprite::RasterisingSeconds() - rasterised) * 1000;
            // Drawing the pixels in software says nothing of a tablet's GPU: it is left out, apart from
            // the SVGs rasterised on their first upload.
            double drawMs = runtime.Render().LastDrawSeconds() * 1000 - f.rasterMs;
            f.ms = std::chrono::duration<double, std::milli>(end - start).count() - f.rasterMs - std::max(0.0, drawMs);
            f.allocations = bench::Allocations() - allocations;
            f.drawCalls = runtime.Render().DrawCallCount();
            f.sceneChange = runtime.Scenes().GetActiveScene().Name() != before;
            f.toMenu = f.sceneChange && runtime.Scenes().GetActiveScene().Name() == "MenuScreen";
            started = started || runtime.Scenes().GetActiveScene().Name() != first;
            f.startUp = !started;
            frames.push_back(f);
            // As a child plays it: each frame lasts its 1/60 s, and the background thread gets that time.
            if (realTime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        finished = player.Failure().empty();
    }
    LocalDataManager::ResetForTests();
    fs::remove_all(data);
    return finished;
}

void BM_AutoplayFrames(benchmark::State& state) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    int level = int(state.range(0));
    bool realTime = state.range(1) != 0;
    bool drawn = state.range(2) != 0;
    std::vector<Frame> frames;
    for (auto _ : state) {
        if (!PlayOnce(level, realTime, drawn, frames)) {
            state.SkipWithError("the built-in player did not finish the level");
            return;
        }
    }
    std::vector<Frame> steady;
    std::vector<Frame> menuOpens;
    for (const Frame& f : frames) {
        if (!f.sceneChange) steady.push_back(f);
        if (f.toMenu) menuOpens.push_back(f);
    }
    auto ms = [](const Frame& f) { return f.ms; };
    auto rasterMs = [](const Frame& f) { return f.rasterMs; };
    auto draws = [](const Frame& f) { return f.drawCalls; };
    auto allocs = [](const Frame& f) { return f.allocations; };
    state.counters["frames"] = double(frames.size());
    state.counters["update_p50_ms"] = Percentile<double>(frames, ms, 0.5);
    state.counters["update_p99_ms"] = Percentile<double>(frames, ms, 0.99);
    state.counters["update_max_ms"] = Percentile<double>(frames, ms, 1.0);
    state.counters["no_load_p99_ms"] = Percentile<double>(steady, ms, 0.99);
    state.counters["no_load_max_ms"] = Percentile<double>(steady, ms, 1.0);
    state.counters["menu_open_max_ms"] = Percentile<double>(menuOpens, ms, 1.0);
    state.counters["raster_p99_ms"] = Percentile<double>(frames, rasterMs, 0.99);
    state.counters["raster_max_ms"] = Percentile<double>(frames, rasterMs, 1.0);
    state.counters["draw_calls_p99"] = Percentile<int>(frames, draws, 0.99);
    state.counters["draw_calls_max"] = Percentile<int>(frames, draws, 1.0);
    auto work = [](const Frame& f) { return f.ms + f.rasterMs; };
    // Start-up frames belong to the start-up benchmark, not to play.
    std::vector<Frame> played;
    std::copy_if(steady.begin(), steady.end(), std::back_inserter(played), [](const Frame& f) { return !f.startUp; });
    state.counters["hitches_over_33ms"] =
        double(std::count_if(played.begin(), played.end(), [&](const Frame& f) { return work(f) > 33; }));
    state.counters["worst_no_load_frame_ms"] = Percentile<double>(played, work, 1.0);
    state.counters["allocs_p50"] = double(Percentile<long long>(steady, allocs, 0.5));
    state.counters["allocs_p99"] = double(Percentile<long long>(steady, allocs, 0.99));
}
// Each level as fast as it runs, at 60 frames a second of real time, and drawn at 60 frames a second
// as a window would.
BENCHMARK(BM_AutoplayFrames)
    ->ArgNames({"level", "real_time", "drawn"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {0}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
