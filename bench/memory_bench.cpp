// Peak memory of the built-in player's run of a level, as a child would see it on a tablet: the
// process's peak resident memory (getrusage) and the most the texture cache held at once, with its
// hits and misses. Each run is a fresh child process, so one run's peak never hides in another's.
// Headless runs rasterise nothing unless they capture a frame, but the texture cache counts what a
// window would hold. The windowed run opens a real window and draws every frame at the game's own
// frame rate (on a machine without a display, SDL's offscreen driver stands in: run it under
// `xvfb-run -a -s "-screen 0 1920x1080x24"` for a real X window); it takes minutes.
// "all levels" plays every level the player knows, one after another, in one process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "src/autoplay/Autoplayer.h"
#include "src/core/GameTypes.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/Levels.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    bool finished = false;
    double peakRssMiB = 0;
    double cachePeakMiB = 0;
    double cacheHits = 0;
    double cacheMisses = 0;
};

// Every level the built-in player can play; -1 asks for all of them.
std::vector<int> LevelsToPlay(int level) {
    if (level >= 0) return {level};
    std::vector<int> all;
    for (const levels::LevelEntry& entry : levels::All())
        if (entry.plan) all.push_back(entry.number);
    return all;
}

// Runs in the child process.
Result Play(const std::vector<int>& played, bool windowed) {
    fs::path data = fs::temp_directory_path() / ("lb-bench-memory-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    Result result;
    engine::Runtime::Options options = engine::Runtime::Options::Headless(LB_BENCH_ASSETS);
    if (windowed) {
        if (!engine::Platform::HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        options.platform.mode = engine::Platform::Mode::Windowed;
    }
    {
        engine::Runtime runtime;
        if (!runtime.Open(options) || !runtime.LoadFirstScene()) return result;
        result.finished = true;
        for (int level : played)
            result.finished = autoplay::Autoplayer(runtime, {level, 1}).Run() == 0 && result.finished;
        result.cachePeakMiB = double(engine::TextureCache::PeakBytes()) / (1 << 20);
        result.cacheHits = double(engine::TextureCache::Hits());
        result.cacheMisses = double(engine::TextureCache::Misses());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    result.peakRssMiB = double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    fs::remove_all(data);
    return result;
}

// Plays in a child process and reads its result back through a pipe.
bool PlayInChild(const std::vector<int>& played, bool windowed, Result& result) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(channel[0]);
        Result r = Play(played, windowed);
        ssize_t written = write(channel[1], &r, sizeof r);
        _exit(written == ssize_t(sizeof r) ? 0 : 1);
    }
    close(channel[1]);
    ssize_t got = read(channel[0], &result, sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == ssize_t(sizeof result) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_PeakMemory(benchmark::State& state) {
    std::vector<int> played = LevelsToPlay(int(state.range(0)));
    bool windowed = state.range(1) != 0;
    Result result;
    for (auto _ : state) {
        if (!PlayInChild(played, windowed, result) || !result.finished) {
            state.SkipWithError("the built-in player did not finish");
            return;
        }
    }
    state.counters["peak_rss_MiB"] = result.peakRssMiB;
    state.counters["cache_peak_MiB"] = result.cachePeakMiB;
    state.counters["cache_hits"] = result.cacheHits;
    state.counters["cache_misses"] = result.cacheMisses;
}
// Each level and every level in a row (level -1), headless and in a window.
BENCHMARK(BM_PeakMemory)
    ->ArgNames({"level", "windowed"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, -1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
