// The persistent root, the configuration asset and the delayed-call routines, on a real headless run.
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/common/DelayCallMaster.h"
#include "src/core/DDOL.h"
#include "src/core/GameManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Zav::Common::DDOL;
using Zav::Common::DelayCallMaster;

// The type adds nothing to its base. It only gives these tests a suite name of their own, while
// runtime, World(), Frames() and Seconds() come from GameRuntimeTest.
class PersistentRootTest : public gametest::GameRuntimeTest {};

TEST_F(PersistentRootTest, OneRootNamedDdolSurvivesSceneChanges) {
    DDOL* root = DDOL::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(DDOL::Instance(), root);
    EXPECT_EQ(root->GetGameObject()->Name(), "DDOL");
    runtime.Scenes().LoadScene("Showcase");
    Frames(3);
    // The same scene is loaded again so that a reload is covered too. A root made anew by either
    // load would show below as another pointer or another object under the name.
    runtime.Scenes().LoadScene("Showcase");
    Frames(3);
    EXPECT_EQ(DDOL::Instance(), root);
    EXPECT_EQ(World().Find("DDOL"), root->GetGameObject());
}

TEST_F(PersistentRootTest, RelaysPauseQuitAndFrames) {
    DDOL* root = DDOL::Instance();
    std::vector<bool> pauses;
    int quits = 0, updates = 0;
    // The listeners hold references to the locals above, so they must be taken off before this
    // function returns.
    root->OnApplicationPauseE.AddListener([&](bool paused) { pauses.push_back(paused); });
    root->OnApplicationQuitE.AddListener([&] { ++quits; });
    root->OnUpdateE.AddListener([&] { ++updates; });
    Frames(5);
    World().BroadcastApplicationPause(true);
    World().BroadcastApplicationPause(false);
    World().BroadcastApplicationQuit();
    // Five frames ran, but one is allowed to pass without an update, so the test does not depend
    // on the frame in which the root first updates.
    EXPECT_GE(updates, 4);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    // The runtime quits again as the fixture ends, after these locals are gone.
    root->OnApplicationPauseE.RemoveAllListeners();
    root->OnApplicationQuitE.RemoveAllListeners();
    root->OnUpdateE.RemoveAllListeners();
}

TEST_F(PersistentRootTest, EventsWithoutListenersAreDroppedQuietly) {
    DDOL::Instance();
    Frames(2);
    World().BroadcastApplicationPause(true);
    // No listener was added, so what is tested is that both broadcasts return and the root can
    // still be had afterwards.
    World().BroadcastApplicationQuit();
    EXPECT_NE(DDOL::Instance(), nullptr);
}

TEST_F(PersistentRootTest, ConfigurationStartsAtLevelZeroWithSixTitlesAndPictures) {
    GameManager* config = GameManager::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->CurrentLevel(), 0);
    EXPECT_EQ(config->TitleLevel().size(), 6u);
    // This has to stop the test on null, because the next lines read through the pointer.
    ASSERT_NE(config->gameSources, nullptr);
    ASSERT_EQ(config->gameSources->previewLevelImage.size(), 6u);
    for (const auto& picture : config->gameSources->previewLevelImage) EXPECT_NE(picture, nullptr);
    config->SetCurrentLevel(3);
    // Reading the level through a fresh Instance() call shows that it was set on the shared
    // object.
    EXPECT_EQ(GameManager::Instance()->CurrentLevel(), 3);
}

// Game time of each call, rounded to whole frames of the fixed 1/60 s step.
struct CallLog {
    // Add() fills both lists together, so frames[i] is the time of the call that received args[i].
    std::vector<int> frames;
    std::vector<int> args;
    void Add(int arg) {
        // The cast cuts off the fraction, so 0.5 is added first: 59.9994 frames becomes 60 and not
        // 59.
        frames.push_back(int(engine::Time::GetTime() * 60 + 0.5));
        args.push_back(arg);
    }
};

TEST_F(PersistentRootTest, CountedRepeatCallsOncePerPeriodAndEndsAfterTheLastWait) {
    DDOL* host = DDOL::Instance();
    Frames(1);
    CallLog log;
    const int startFrame = int(engine::Time::GetTime() * 60 + 0.5);
    engine::RoutineHandle routine = host->StartRoutine(DelayCallMaster::RepeatCall(1.f, 3, [&](int i) { log.Add(i); }));
    // The calls fall at about frames 0, 60 and 120, and the last wait ends near 180. At 2.5 s
    // (frame 150) all three calls are made but the routine still waits; at 3.5 s (frame 210) it is
    // over.
    Seconds(2.5f);
    EXPECT_TRUE(World().Routines().IsRunning(routine));
    Seconds(1.f);
    EXPECT_FALSE(World().Routines().IsRunning(routine));
    EXPECT_EQ(log.args, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(log.frames.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(log.frames[size_t(i)] - startFrame, 60 * i, 1) << i;
}

TEST_F(PersistentRootTest, RoutineStartRules) {
    DDOL* host = DDOL::Instance();
    Frames(1);
    int immediate = 0, plain = 0, zeroCount = 0, frameWait = 0;
    host->StartRoutine(DelayCallMaster::WaitForFrame([&] { ++immediate; }, 0));
    host->StartRoutine(DelayCallMaster::RepeatCall(10.f, 0, [&](int) { ++zeroCount; }));
    // The 10 s period is far longer than the two frames run below, so a count of 1 there is the
    // first call alone.
    host->StartRoutine(DelayCallMaster::RepeatCall(10.f, [&] { ++plain; }));
    host->StartRoutine(DelayCallMaster::WaitForFrame([&] { ++frameWait; }, 2));
    // Inside the start: the zero-frame wait only; the parameterless repeat waits a frame first.
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(zeroCount, 0);
    Frames(1);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(frameWait, 0);
    Frames(1);
    EXPECT_EQ(frameWait, 1);
}

TEST_F(PersistentRootTest, UnscaledWaitsIgnoreTimeScale) {
    DDOL* host = DDOL::Instance();
    Frames(1);
    bool scaled = false, real = false;
    host->StartRoutine(DelayCallMaster::WaitAndDoIE(0.5f, [&] { scaled = true; }));
    host->StartRoutine(DelayCallMaster::WaitAndDoIE(0.5f, [&] { real = true; }, true));
    // At scale 0 the scaled wait makes no progress during the next second, while the unscaled one
    // gets through its 0.5 s. With the scale back at 1, the scaled wait still has its 0.5 s to go
    // and ends within the last second.
    engine::Time::SetTimeScale(0);
    Seconds(1);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Seconds(1);
    EXPECT_TRUE(scaled);
}

}  // namespace
