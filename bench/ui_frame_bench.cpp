// A frame of a busy UI: 2,000 UI objects (images, filled images and texts) on one canvas, a tenth of
// them moving every frame. Reports the time of a frame without rasterisation (input, behaviours,
// routines and building the draw list), the heap allocations a steady frame makes and its draw calls.
// The clipped variant puts each row of objects in a frame of its own that clips it.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;
constexpr int kPerRow = 50;

// Moves its object in a small circle, as animated UI does.
class Orbit : public Behaviour {
public:
    static constexpr const char* kTypeName = "Orbit";
    const char* TypeName() const override { return kTypeName; }
    glm::vec2 centre{0};
    float phase = 0;

protected:
    void Update() override {
        phase += Time::DeltaTime() * 2;
        GetGameObject()->GetRectTransform()->SetAnchoredPosition(centre + 20.f * glm::vec2(std::cos(phase), std::sin(phase)));
    }
};

float RowY(int row) { return -500 + row * 25.f; }

// A clipping frame over one row of objects.
Transform* RowFrame(World& world, Transform* canvas, int row) {
    GameObject* go = world.CreateGameObject("Row" + std::to_string(row), canvas, true);
    go->GetRectTransform()->SetSizeDelta({1800, 25});
    go->GetRectTransform()->SetAnchoredPosition({0, RowY(row)});
    go->AddComponent<RectClip>();
    return go->GetTransform();
}

void BuildScene(World& world, bool clipped) {
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject* canvasObject = world.CreateGameObject("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>()->SetCamera(camera);
    canvasObject->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);

    const char* sprites[] = {"Sprites/Showcase/Flower", "Sprites/Showcase/Mushroom", "Sprites/Showcase/Tree",
                             "Sprites/Showcase/Balloon"};
    Transform* parent = canvasObject->GetTransform();
    for (int i = 0; i < kObjects; ++i) {
        if (clipped && i % kPerRow == 0) parent = RowFrame(world, canvasObject->GetTransform(), i / kPerRow);
        GameObject* go = world.CreateGameObject("Item" + std::to_string(i), parent, true);
        RectTransform* rect = go->GetRectTransform();
        // In its row's frame, an object's place is relative to the frame.
        glm::vec2 at(-900 + (i % kPerRow) * 36.f, clipped ? 0 : RowY(i / kPerRow));
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({60, 60});
        if (i % 10 == 9) {
            go->AddComponent<Text>()->SetText(std::to_string(i));
        } else {
            Image* image = go->AddComponent<Image>();
            image->SetSprite(Resources::Load<Sprite>(sprites[i % 4]));
            if (i % 4 == 3) {
                image->SetType(Image::Type::Filled);
                image->SetFillAmount(0.7f);
            }
        }
        if (i % 10 == 0) {
            auto* orbit = go->AddComponent<Orbit>();
            orbit->centre = at;
        }
    }
}

void UiFrame(benchmark::State& state, bool clipped) {
    Runtime runtime;
    if (!runtime.Open(Runtime::Options::Headless(LB_BENCH_ASSETS))) {
        state.SkipWithError("cannot open the headless runtime");
        return;
    }
    BuildScene(runtime.GetWorld(), clipped);
    // Warm up: first frames rasterise sprites and texts and grow the reused buffers.
    for (int i = 0; i < 30; ++i) runtime.Step(true);
    for (int i = 0; i < 30; ++i) runtime.Step(false);

    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        runtime.Step(false);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["draw_calls"] = runtime.Render().DrawCallCount();
    state.counters["objects"] = kObjects;
}
void BM_UiFrame(benchmark::State& state) { UiFrame(state, false); }
void BM_UiFrameClipped(benchmark::State& state) { UiFrame(state, true); }
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_UiFrameClipped)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
