// A minimised window's share of a core: the game runs in a real window on the home screen for a few
// seconds, is minimised (or hidden, where no window manager minimises it), and the process's processor
// time (every thread: audio, workers, the main loop) is measured over 20 s of its loop. Reported: the
// share of one core while minimised, the same share while shown for comparison, whether the pause
// reached the game, and whether the window had to be hidden instead. It needs a display; on a machine without one run it under a virtual one:
//   xvfb-run -a build/release/bench/minimised_cpu_bench
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "src/core/GameTypes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kShownSeconds = 5;
constexpr double kMinimisedSeconds = 20;
// How long the window manager may take to say the window is minimised.
constexpr double kMinimiseWaitSeconds = 2;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the loop for the given wall-clock seconds; the share of one core the process used meanwhile.
double CoreShareOver(engine::Runtime& runtime, double seconds) {
    double wallStart = Seconds(CLOCK_MONOTONIC), cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    while (Seconds(CLOCK_MONOTONIC) - wallStart < seconds)
        if (!runtime.Step()) break;
    double wall = Seconds(CLOCK_MONOTONIC) - wallStart;
    return (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / wall;
}

// Minimises the window and runs the loop until it knows; a window nobody can minimise is hidden.
// 1 when minimised, 2 when hidden, 0 when neither took.
int Minimise(engine::Runtime& runtime) {
    SDL_Window* window = runtime.GetPlatform().Window();
    int way = 0;
    for (auto put : {&SDL_MinimizeWindow, &SDL_HideWindow}) {
        ++way;
        put(window);
        double start = Seconds(CLOCK_MONOTONIC);
        while (!runtime.GetPlatform().IsHidden() && Seconds(CLOCK_MONOTONIC) - start < kMinimiseWaitSeconds)
            runtime.Step();
        if (runtime.GetPlatform().IsHidden()) return way;
    }
    return 0;
}

void BM_MinimisedCpu(benchmark::State& state) {
    if (!engine::Platform::HasDisplay()) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    fs::path data = fs::temp_directory_path() / ("lb-bench-minimised-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Runtime::Options options = engine::Runtime::Options::Headless(LB_BENCH_ASSETS);
    options.platform.mode = engine::Platform::Mode::Windowed;
    options.fixedDelta.reset();
    for (auto _ : state) {
        engine::Runtime runtime;
        if (!runtime.Open(options) || !runtime.LoadFirstScene()) {
            state.SkipWithError("the game did not start in a window");
            break;
        }
        state.counters["shown_core_percent"] = 100 * CoreShareOver(runtime, kShownSeconds);
        int way = Minimise(runtime);
        if (way == 0) {
            state.SkipWithError("the window could be neither minimised nor hidden");
            break;
        }
        state.counters["hidden_not_minimised"] = way == 2 ? 1 : 0;
        state.counters["paused"] = runtime.GetPlatform().IsPaused() ? 1 : 0;
        state.counters["minimised_core_percent"] = 100 * CoreShareOver(runtime, kMinimisedSeconds);
    }
    fs::remove_all(data);
}
BENCHMARK(BM_MinimisedCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
