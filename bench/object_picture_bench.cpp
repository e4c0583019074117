// Pictures of one object, as the victory photo and the grown-ups' "save pictures" take them: the home
// screen's canvas (a whole scene of pictures) drawn offscreen at the photo's 1500x960 with the frame's
// own headless backend, its textures warm from a drawn frame (the main thread's part where frames are
// not drawn, and for the homes' pictures); the photo's 1500x960 read back from the drawn frame, as a
// window keeps it (the main thread's part there); and the PNG encoding of those pixels (done on a
// thread of its own for the photo).
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "src/core/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The home screen open and drawn once, in a data folder of the benchmark's own.
class HomeScreen {
public:
    HomeScreen() {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        data_ = fs::temp_directory_path() / ("lb-bench-picture-" + std::to_string(::getpid()));
        fs::create_directories(data_);
        engine::Application::SetPersistentDataPath(data_.string());
        if (!runtime_.Open(engine::Runtime::Options::Headless(LB_BENCH_ASSETS)) || !runtime_.LoadFirstScene()) return;
        for (int i = 0; i < 5000 && runtime_.Scenes().GetActiveScene().Name() != "HomeScreen"; ++i) {
            runtime_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runtime_.Step(true);
        canvas_ = runtime_.GetWorld().Find("Canvas");
    }
    ~HomeScreen() { fs::remove_all(data_); }
    engine::GameObject* Canvas() const { return canvas_; }
    engine::RenderBackend* Backend() { return runtime_.Render().Backend(); }

private:
    fs::path data_;
    engine::Runtime runtime_;
    engine::GameObject* canvas_ = nullptr;
};

engine::ObjectPicture::Options PhotoOptions() {
    engine::ObjectPicture::Options options;
    options.maxSize = {1500, 960};
    options.text = {{"Software", "Little Builders"}};
    return options;
}

void BM_RasterisePhoto(benchmark::State& state) {
    HomeScreen home;
    if (!home.Canvas()) return state.SkipWithError("the home screen did not open");
    engine::ObjectPicture::Pixels pixels;
    std::string error;
    for (auto _ : state) {
        if (!engine::ObjectPicture::Rasterise(*home.Canvas(), PhotoOptions(), pixels, error))
            return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pixels.rgba.data());
    }
}
BENCHMARK(BM_RasterisePhoto)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ReadPhotoBack(benchmark::State& state) {
    HomeScreen home;
    if (!home.Canvas() || !home.Backend()) return state.SkipWithError("the home screen did not open");
    std::vector<uint32_t> rgba;
    glm::ivec2 size;
    for (auto _ : state) {
        if (!home.Backend()->ReadArea(engine::Rect{210, 60, 1500, 960}, rgba, size))
            return state.SkipWithError("the frame could not be read");
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ReadPhotoBack)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EncodePhotoPng(benchmark::State& state) {
    HomeScreen home;
    engine::ObjectPicture::Pixels pixels;
    std::string error;
    if (!home.Canvas() || !engine::ObjectPicture::Rasterise(*home.Canvas(), PhotoOptions(), pixels, error))
        return state.SkipWithError("no photo to encode");
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> png = engine::ObjectPicture::EncodePng(pixels, PhotoOptions(), error);
        if (!png) return state.SkipWithError(error.c_str());
        bytes = png->size();
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_EncodePhotoPng)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
