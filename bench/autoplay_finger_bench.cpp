// The built-in player's finger tracing a path, an arc and a sweep over a UI object that takes drags:
// the time of a frame (the finger's samples and the event system's dispatch to the drag handler) and
// the heap allocations a frame makes once the gesture has started. Queueing a gesture is left out.
#include <functional>

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "src/autoplay/AutoplayFinger.h"

namespace {

using namespace engine;

constexpr float kDt = 1 / 60.f;

// Follows the pointer, as a tool's drag does.
class Follower : public Behaviour, public IInitializePotentialDragHandler, public IDragHandler {
public:
    static constexpr const char* kTypeName = "Follower";
    const char* TypeName() const override { return kTypeName; }
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override { last = e.position; }
    glm::vec2 last{0};
};

// A 1920 x 1080 screen with one canvas and a pad over it that takes drags.
struct Stage {
    Stage() {
        Screen::SetSize(1920, 1080);
        engine.AddSystem(&events);
        engine.AddSystem(&render);
        GameObject* cam = engine.GetWorld().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject* canvas = engine.GetWorld().CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
        GameObject* pad = engine.GetWorld().CreateGameObject("Pad", canvas->GetTransform(), true);
        pad->GetRectTransform()->SetSizeDelta({1900, 1060});
        pad->AddComponent<Image>();
        pad->AddComponent<Follower>();
    }
    Engine engine;
    EventSystem events;
    RenderSystem render{engine.GetWorld()};
};

void RunGesture(benchmark::State& state, const std::function<void(AutoplayFinger&)>& gesture) {
    Stage stage;
    AutoplayFinger finger(stage.events);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gesture(finger);
        // The press and the first move.
        finger.Tick(kDt);
        stage.engine.Frame(kDt);
        state.ResumeTiming();
        long long before = bench::Allocations();
        while (finger.Busy()) {
            finger.Tick(kDt);
            stage.engine.Frame(kDt);
            ++frames;
        }
        allocations += bench::Allocations() - before;
    }
    state.SetItemsProcessed(frames);
    state.counters["frames"] = double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

void BM_FingerPath(benchmark::State& state) {
    RunGesture(state, [](AutoplayFinger& f) { f.Path({{200, 200}, {1700, 250}, {900, 900}, {300, 600}}, 2); });
}
void BM_FingerArc(benchmark::State& state) {
    RunGesture(state, [](AutoplayFinger& f) { f.Arc({960, 540}, {1260, 540}, 3 * glm::two_pi<float>(), 2); });
}
void BM_FingerSweep(benchmark::State& state) {
    RunGesture(state, [](AutoplayFinger& f) { f.Sweep(Rect{400, 200, 1100, 700}, 8, 2); });
}

}  // namespace

BENCHMARK(BM_FingerPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FingerArc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FingerSweep)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
