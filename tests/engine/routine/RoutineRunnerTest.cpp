/*
 * Checks how coroutines started on a behaviour are run, resumed and ended by the world's routine
 * runner. StartRoutine runs a body up to its first co_await at once, and later steps happen inside
 * Engine::Frame, so the tests start routines, step frames of 0.1 seconds and look at what was
 * written. Routines report through references and pointers to variables of the test or fixture,
 * which must outlive them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Host : public Behaviour {
public:
    static constexpr const char* kTypeName = "Host";
    const char* TypeName() const override { return kTypeName; }
};

// Counts destructions, to prove a stopped routine's locals are released.
struct Guard {
    int* count;
    ~Guard() { ++*count; }
};

class RoutineRunnerTest : public ::testing::Test {
protected:
    RoutineRunnerTest() {
        object = engine.GetWorld().CreateGameObject("host");
        host = object->AddComponent<Host>();
    }
    // Runs frames of a fixed length until the frame count reaches n more.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    // Declared before the engine: routines still running at teardown touch them.
    int destroyed = 0, ticks = 0;
    Engine engine;
    GameObject* object;
    Host* host;
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("before");
    co_await NextFrame{};
    log.push_back("after one frame");
    co_await NextFrame{};
    log.push_back("done");
}

TEST_F(RoutineRunnerTest, RunsToFirstWaitAtOnceThenOneStepPerFrame) {
    RoutineHandle h = host->StartRoutine(Steps(log));
    EXPECT_THAT(log, ElementsAre("before"));
    EXPECT_TRUE(engine.GetWorld().Routines().IsRunning(h));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("before", "after one frame"));
    Frames(1);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(engine.GetWorld().Routines().IsRunning(h));
}

Routine Wait(std::vector<uint64_t>& frames, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    frames.push_back(Time::FrameCount());
}

TEST_F(RoutineRunnerTest, WaitForSecondsResumesOnTheFirstFrameWhenEnoughTimePassed) {
    Frames(1);  // the first frame has no delta
    struct Case { float seconds; uint64_t expectedFramesLater; };
    // With 0.1 second frames a 0.25 second wait has 0.1, then 0.2, then 0.3 seconds behind it, so
    // it resumes on the third frame. A wait of zero still suspends and resumes one frame later.
    for (Case c : {Case{0.f, 1}, Case{0.1f, 1}, Case{0.25f, 3}, Case{0.5f, 5}}) {
        std::vector<uint64_t> frames;
        uint64_t startFrame = Time::FrameCount();
        host->StartRoutine(Wait(frames, c.seconds, false));
        Frames(8);
        ASSERT_EQ(frames.size(), 1u) << c.seconds;
        EXPECT_EQ(frames[0] - startFrame, c.expectedFramesLater) << c.seconds;
    }
}

TEST_F(RoutineRunnerTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
    Frames(1);
    std::vector<uint64_t> scaled, real;
    host->StartRoutine(Wait(scaled, 0.2f, false));
    host->StartRoutine(Wait(real, 0.2f, true));
    Time::SetTimeScale(0);
    // Five frames are 0.5 unscaled seconds, enough for the 0.2 second realtime wait, while the
    // scaled wait gains nothing at scale 0 and needs the frames after the reset.
    Frames(5);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real.size(), 1u);
    Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(scaled.size(), 1u);
}

Routine Forever(int* destroyed, int* ticks) {
    // Lives in the coroutine frame, and the loop never ends, so its destructor can run only when
    // the suspended routine is destroyed from outside.
    Guard g{destroyed};
    while (true) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, DeactivatingTheObjectStopsRoutinesForGood) {
    host->StartRoutine(Forever(&destroyed, &ticks));
    Frames(2);
    object->SetActive(false);
    // Checked without another frame: SetActive(false) itself must free the routine, not merely
    // skip it.
    EXPECT_EQ(destroyed, 1) << "the routine's frame is released";
    object->SetActive(true);
    int before = ticks;
    Frames(3);
    EXPECT_EQ(ticks, before) << "no resume after reactivation";
}

TEST_F(RoutineRunnerTest, DisablingTheBehaviourDoesNotStopRoutines) {
    host->StartRoutine(Forever(&destroyed, &ticks));
    host->SetEnabled(false);
    int before = ticks;
    Frames(2);
    // The start gave tick 1 and the two frames bring it to 3: the behaviour's enabled flag has no
    // say in whether its routines resume.
    EXPECT_EQ(ticks, before + 2);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(RoutineRunnerTest, DestroyingTheObjectStopsItsRoutines) {
    host->StartRoutine(Forever(&destroyed, &ticks));
    engine.GetWorld().Destroy(object);
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, StartingOnAnInactiveObjectFailsWithALogLine) {
    object->SetActive(false);
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    RoutineHandle h = host->StartRoutine(Steps(log));
    Log::SetCapture(nullptr);
    // The handle tests false and the body never ran: calling Steps only creates the routine, and
    // "before" would be in the list if StartRoutine had resumed it.
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("inactive"));
}

Routine StopsItself(Host* host, RoutineHandle* self, int* destroyed, std::vector<std::string>& log) {
    Guard g{destroyed};
    // This wait is needed: the first part runs inside StartRoutine, before its result has been
    // stored in *self. Only after a frame does the handle name this routine.
    co_await NextFrame{};
    // Stopping the running routine does not cut it off here; it goes on to the next co_await and
    // is destroyed there, so "never" is not reached.
    host->StopRoutine(*self);
    log.push_back("still runs to its next wait");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineRunnerTest, ARoutineCanStopItself) {
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(host, &self, &destroyed, log));
    Frames(3);
    EXPECT_THAT(log, ElementsAre("still runs to its next wait"));
    EXPECT_EQ(destroyed, 1);
}

Routine Throws() {
    // Waiting first makes the exception come out of a frame's resume rather than out of
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("bad routine");
}

TEST_F(RoutineRunnerTest, ExceptionEndsTheRoutineAndIsLogged) {
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    host->StartRoutine(Throws());
    Frames(2);
    Log::SetCapture(nullptr);
    EXPECT_EQ(engine.GetWorld().Routines().RunningCount(), 0u);
    ASSERT_FALSE(logged.empty());
    EXPECT_THAT(logged[0], ::testing::HasSubstr("bad routine"));
}

Routine Child(std::vector<std::string>& log) {
    co_await WaitForSeconds{0.2f};
    log.push_back("child done");
}

Routine Parent(Host* host, std::vector<std::string>& log, bool* flag) {
    // The child is started while the parent is itself still inside its own StartRoutine call, so
    // the runner has to allow nested starts.
    co_await WaitForRoutine{host->StartRoutine(Child(log))};
    log.push_back("parent resumed");
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("condition met");
}

TEST_F(RoutineRunnerTest, WaitsForAnotherRoutineAndForAConditon) {
    bool flag = false;
    Frames(1);
    host->StartRoutine(Parent(host, log, &flag));
    Frames(4);
    EXPECT_THAT(log, ElementsAre("child done", "parent resumed"));
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "condition met");
}

}  // namespace
}  // namespace engine
