/*
 * Pins down the order of phases inside Engine::Frame and the way raw frame time turns into deltas
 * and fixed steps. A system and a behaviour append their callback names to one shared list, so a
 * single comparison shows how system hooks, behaviour callbacks and coroutine resumptions
 * interleave. The timing tests pass raw seconds to Frame and read the results through Time's
 * static functions.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Events = std::vector<std::string>;

class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(Events& e) : events(e) {}
    void BeginFrame() override { events.push_back("BeginFrame"); }
    void FixedStep() override { events.push_back("FixedStep"); }
    void DispatchInput() override { events.push_back("DispatchInput"); }
    void AfterUpdate() override { events.push_back("AfterUpdate"); }
    void AfterLateUpdate() override { events.push_back("AfterLateUpdate"); }
    void Render() override { events.push_back("Render"); }
    Events& events;
};

class Probe : public Behaviour {
public:
    static constexpr const char* kTypeName = "Probe";
    const char* TypeName() const override { return kTypeName; }
    // Must be set before the first frame, since the callbacks use it unchecked. Setting it after
    // AddComponent is early enough because Start waits for that frame.
    Events* events = nullptr;
    bool started = false;

protected:
    void Start() override { events->push_back("Start"); }
    void FixedUpdate() override { events->push_back("FixedUpdate"); }
    void Update() override {
        events->push_back("Update");
        // Starts the routine in the first Update only; otherwise each frame would add another one
        // and repeat its events.
        if (!started) {
            started = true;
            StartRoutine(Slots(events));
        }
    }
    void LateUpdate() override { events->push_back("LateUpdate"); }
    void OnDestroy() override { events->push_back("OnDestroy"); }

private:
    // Static, with the list as a parameter: the coroutine keeps its own copy of the pointer and
    // does not use the probe.
    static Routine Slots(Events* events) {
        co_await WaitForEndOfFrame{};
        events->push_back("EndOfFrame");
        // The first wait ends after Render in the same frame; this one ends in the next frame,
        // between AfterUpdate and LateUpdate.
        co_await NextFrame{};
        events->push_back("NextFrameRoutine");
    }
};

TEST(EngineFrameTest, PhasesRunInTheDocumentedOrder) {
    Engine engine;
    Events events;
    RecordingSystem system(events);
    engine.AddSystem(&system);
    auto* probe = engine.GetWorld().CreateGameObject("probe")->AddComponent<Probe>();
    probe->events = &events;

    engine.Frame(0.f);  // the first frame has no delta, so no fixed step
    EXPECT_THAT(events, ElementsAre("BeginFrame", "DispatchInput", "Start", "Update", "AfterUpdate", "LateUpdate",
                                    "AfterLateUpdate", "Render", "EndOfFrame"));
    events.clear();
    // Requested before the frame, yet the probe still gets its updates in it; OnDestroy follows
    // AfterLateUpdate and precedes Render.
    engine.GetWorld().Destroy(probe->GetGameObject());
    engine.Frame(0.02f);
    EXPECT_THAT(events, ElementsAre("BeginFrame", "FixedUpdate", "FixedStep", "DispatchInput", "Update",
                                    "AfterUpdate", "NextFrameRoutine", "LateUpdate", "AfterLateUpdate", "OnDestroy",
                                    "Render"));
}

TEST(EngineFrameTest, DeltaIsClampedScaledAndFixedStepsFollowScaledTime) {
    Engine engine;
    engine.Frame(0.5f);
    EXPECT_EQ(Time::DeltaTime(), 0.f) << "first frame";

    struct Case { float raw; float scale; float delta; float unscaled; int fixedSteps; };
    // The rows depend on their order, because one engine runs them all and unused fixed time
    // carries over. The last row scales 0.1 to 0.05 seconds, enough for two steps, while the
    // unscaled delta stays 0.1.
    const Case cases[] = {
        {0.05f, 1, 0.05f, 0.05f, 2},     // 0.05 s holds two 0.02 s steps (0.01 s carried over)
        {0.05f, 1, 0.05f, 0.05f, 3},     // the carried 0.01 s completes a third
        {1.0f, 1, Time::kDefaultMaximumDeltaTime, Time::kDefaultMaximumDeltaTime, 16},
        {0.1f, 0, 0, 0.1f, 0},           // paused: no fixed steps
        {0.1f, 0.5f, 0.05f, 0.1f, 2},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        int steps = 0;
        class Counter : public EngineSystem {
        public:
            explicit Counter(int& n) : n_(n) {}
            void FixedStep() override {
                ++n_;
                // The same accessor gives the fixed delta here and the frame's delta again once
                // Frame returns, as checked below.
                EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime()) << "fixed steps read the fixed delta";
            }
            int& n_;
        } counter(steps);
        engine.AddSystem(&counter);
        engine.Frame(c.raw);
        // The counter lives for one pass of the loop, so the engine must let go of it before the
        // pass ends.
        engine.RemoveSystem(&counter);
        EXPECT_NEAR(Time::DeltaTime(), c.delta, 1e-6) << c.raw << " x" << c.scale;
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.unscaled, 1e-6);
        // Allows one step either way, since float rounding can put the carried remainder on either
        // side of a step boundary.
        EXPECT_NEAR(steps, c.fixedSteps, 1) << c.raw << " x" << c.scale;
    }
}

TEST(EngineFrameTest, NegativeTimeScaleIsIgnored) {
    Engine engine;
    // 0.5 differs from both 0 and 1, so clamping or resetting on a negative scale would not pass
    // as ignoring it.
    Time::SetTimeScale(0.5f);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

}  // namespace
}  // namespace engine
