// Start-up: from the moment the program is started to the end of the home screen's first frame, for
// a fresh process each run. The benchmark starts itself again as a child (the same engine and game,
// linked the same way as the program), which boots headless exactly as the program does, runs frames
// until the home screen has drawn its first one and reports the clock reading back through a pipe.
// Frames are drawn into memory as a window would draw them (headless runs skip that otherwise).
// Reported: milliseconds to the home screen's first frame, and of that the first scene's frames.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "src/core/GameTypes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--startup-child";
constexpr const char* kHome = "HomeScreen";

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

struct Report {
    double homeFrameDoneMs = 0;  // monotonic clock
    int frames = 0;
};

// The child: boots as the program does and writes its report to the descriptor it was given.
int RunChild(int out) {
    fs::path data = fs::temp_directory_path() / ("lb-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    Report report;
    {
        engine::Runtime runtime;
        if (!runtime.Open(engine::Runtime::Options::Headless(LB_BENCH_ASSETS)) || !runtime.LoadFirstScene()) return 1;
        bool home = false;
        for (; !home && report.frames < 2000; ++report.frames) {
            if (!runtime.Step(true)) return 1;
            home = runtime.Scenes().GetActiveScene().Name() == kHome;
        }
        if (!home) return 1;
        report.homeFrameDoneMs = MonotonicMs();
    }
    fs::remove_all(data);
    return write(out, &report, sizeof report) == ssize_t(sizeof report) ? 0 : 1;
}

void BM_StartToHomeScreen(benchmark::State& state) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    Report report;
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) return state.SkipWithError("no pipe");
        std::string fd = std::to_string(channel[1]);
        char* argv[] = {self.data(), const_cast<char*>(kChildFlag), fd.data(), nullptr};
        double started = MonotonicMs();
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0)
            return state.SkipWithError("cannot start the child");
        close(channel[1]);
        ssize_t got = read(channel[0], &report, sizeof report);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != ssize_t(sizeof report) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the child did not reach the home screen");
        state.SetIterationTime((report.homeFrameDoneMs - started) / 1000);
    }
    state.counters["frames_to_home"] = report.frames;
}
// Each iteration's time is the start-up of one process.
BENCHMARK(BM_StartToHomeScreen)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
