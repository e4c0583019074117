// A fixed step of a busy 2D physics scene: 200 dynamic boxes piled on a static floor, a kinematic
// box dragged back and forth through them by move-position, and a trigger zone, every object
// listening for contacts. Reports the time of a frame holding one fixed step and the heap
// allocations a steady frame makes.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int kBoxes = 200;

// Counts the callbacks, as game code that checks a tag would.
class ContactCounter : public Behaviour {
public:
    static constexpr const char* kTypeName = "ContactCounter";
    const char* TypeName() const override { return kTypeName; }
    long long count = 0;

protected:
    void OnCollisionEnter2D(const Collision2D& c) override { count += c.CompareTag("Player"); }
    void OnCollisionStay2D(const Collision2D& c) override { count += c.CompareTag("Player"); }
    void OnCollisionExit2D(const Collision2D&) override { ++count; }
    void OnTriggerEnter2D(Collider2D*) override { ++count; }
    void OnTriggerStay2D(Collider2D*) override { ++count; }
    void OnTriggerExit2D(Collider2D*) override { ++count; }
};

GameObject* MakeBox(World& world, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject* go = world.CreateGameObject(name);
    go->GetTransform()->SetPosition({at, 0});
    go->AddComponent<ContactCounter>();
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

void BM_PhysicsStep(benchmark::State& state) {
    PhysicsWorld2D physics;
    Engine engine;
    engine.AddSystem(&physics);
    World& world = engine.GetWorld();
    MakeBox(world, "Floor", {0, -1}, {40, 1});
    MakeBox(world, "Zone", {0, 2}, {4, 4})->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    for (int i = 0; i < kBoxes; ++i)
        MakeBox(world, "Box" + std::to_string(i), {-10 + (i % 20) * 1.05f, 0.5f + (i / 20) * 1.05f}, {1, 1})
            ->AddComponent<Rigidbody2D>();
    GameObject* dragger = MakeBox(world, "Dragger", {-12, 1}, {1, 1});
    dragger->SetTag("Player");
    auto* drag = dragger->AddComponent<Rigidbody2D>();
    drag->SetBodyType(RigidbodyType2D::Kinematic);

    float phase = 0;
    auto frame = [&] {
        phase += Time::FixedDeltaTime();
        drag->MovePosition({12 * std::sin(phase), 1});
        engine.Frame(Time::FixedDeltaTime());
    };
    // Warm up: the pile settles and the reused contact lists reach their size.
    engine.Frame(0);
    for (int i = 0; i < 300; ++i) frame();

    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        frame();
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["bodies"] = kBoxes + 1;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
