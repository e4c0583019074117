// Rasterising an SVG into a texture, as a sprite does the first time it is drawn at a new size: a
// character's animation frame and the menu's sea, each at about the size the game draws it.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/SvgDocument.h"
#include "engine/render/Texture.h"

namespace {

void BM_RasteriseSvg(benchmark::State& state, const char* sprite, int width, int height) {
    std::ifstream file(std::string(LB_BENCH_ASSETS) + "/resources/" + sprite + ".svg");
    std::stringstream text;
    text << file.rdbuf();
    std::unique_ptr<engine::SvgDocument> svg = engine::SvgDocument::Parse(text.str(), sprite);
    if (!svg) {
        state.SkipWithError("the SVG does not load");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<engine::Texture> texture = svg->Rasterize(width, height);
        benchmark::DoNotOptimize(texture.get());
    }
    state.counters["pixels"] = double(width) * double(height);
}
BENCHMARK_CAPTURE(BM_RasteriseSvg, character_frame, "Sprites/Characters/Kestro/idle_00", 360, 480)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseSvg, menu_sky, "Sprites/Menu/Sky", 1920, 1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
