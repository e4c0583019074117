// A full particle effect: 1,000 live particles (born at 1,000 a second, living 1 s) with gravity, size
// and colour over lifetime, drawn as sprites. Reports one frame of simulation (1/60 s) plus building
// its draw list, in the world and on a canvas, and the heap allocations such a frame makes.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasPainter.h"

namespace {

using namespace engine;

constexpr int kParticles = 1000;
constexpr float kFrame = 1 / 60.f;

const char* kStarSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                       R"(<path d="M32 4 L40 24 L62 26 L45 40 L50 62 L32 50 L14 62 L19 40 L2 26 L24 24 Z" )"
                       R"(fill="#ffd23f" stroke="#4a3322" stroke-width="4"/></svg>)";

void Configure(ParticleSystem& system) {
    system.SetMaxParticles(kParticles);
    system.SetRateOverTime(kParticles);
    system.StartLifetime() = 1;
    system.StartSpeed() = {1, 3};
    system.StartSize() = {0.2f, 0.4f};
    system.RotationSpeed() = {-90, 90};
    system.SetGravityModifier(0.3f);
    system.Shape().kind = ParticleShape::Kind::Circle;
    system.SizeOverLifetime() = AnimationCurve::Linear(0, 1, 1, 0);
    system.ColorOverLifetime() = Gradient({{Color::Hex(0xffd23f), 0}, {Color::Hex(0xff6b35), 1}}, {{1, 0}, {0, 1}});
    system.Play();
    // Fill up to the steady count.
    for (int i = 0; i < 120; ++i) system.Simulate(kFrame);
}

// Runs frames of simulate + draw; draw(list) appends the frame's triangles.
template <class DrawFrame>
void RunFrames(benchmark::State& state, ParticleSystem& system, DrawFrame draw) {
    DrawList list;
    for (int i = 0; i < 30; ++i) {
        system.Simulate(kFrame);
        list.Clear();
        draw(list);
    }
    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        system.Simulate(kFrame);
        list.Clear();
        draw(list);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["particles"] = system.ParticleCount();
    state.counters["draw_calls"] = list.DrawCallCount();
}

void BM_ParticlesWorld(benchmark::State& state) {
    World world;
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject* fx = world.CreateGameObject("Fx");
    auto* system = fx->AddComponent<ParticleSystem>();
    auto* renderer = fx->AddComponent<ParticleSystemRenderer>();
    renderer->SetSprite(Sprite::FromSvg(kStarSvg, "star"));
    Configure(*system);
    glm::mat4 worldToScreen = camera->WorldToScreenMatrix();
    RunFrames(state, *system, [&](DrawList& list) { renderer->Draw(list, *camera, worldToScreen); });
}
BENCHMARK(BM_ParticlesWorld)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ParticlesCanvas(benchmark::State& state) {
    World world;
    GameObject* fx = world.CreateGameObject("Fx", nullptr, true);
    auto* system = fx->AddComponent<ParticleSystem>();
    auto* graphic = fx->AddComponent<ParticleGraphic>();
    graphic->SetSprite(Sprite::FromSvg(kStarSvg, "star"));
    Configure(*system);
    // Canvas units to pixels about the screen centre, as a 1920 x 1080 canvas maps them.
    glm::mat3 localToScreen(glm::vec3(100, 0, 0), glm::vec3(0, -100, 0), glm::vec3(960, 540, 1));
    RunFrames(state, *system, [&](DrawList& list) {
        CanvasPainter painter(list);
        painter.SetTransform(localToScreen);
        graphic->Paint(painter, 1);
    });
}
BENCHMARK(BM_ParticlesCanvas)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
