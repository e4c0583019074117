// The one-second countdown on a real headless run (fixed 1/60 s frames).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/ui/widgets/Timer.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

// The timer reports through three callbacks, and the fixture records them as strings in one list,
// so a test can compare the whole sequence. Waits stop a little before or after a whole second so
// that frame rounding cannot decide the outcome.
class TimerTest : public networktest::NetworkRuntimeTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, because the timer is built on its host.
        NetworkRuntimeTest::SetUp();
        timer = std::make_unique<Timer>(host);
        timer->OnStart = [this] { events.push_back("start"); };
        timer->OnTimeChange = [this](int t) { events.push_back(std::to_string(t)); };
        timer->OnDone = [this] { events.push_back("done"); };
    }
    void TearDown() override {
        // The time scale is global, so it is put back for whichever test runs next. The timer is
        // then destroyed before the base fixture it was built on is torn down.
        engine::Time::SetTimeScale(1);
        timer.reset();
        NetworkRuntimeTest::TearDown();
    }
    using Events = std::vector<std::string>;

    std::unique_ptr<Timer> timer;
    Events events;
};

TEST_F(TimerTest, StartingAtZeroIsDoneAtOnce) {
    timer->Start(0, false);
    // All three events arrive inside Start, with no frame run in between.
    EXPECT_EQ(events, (Events{"start", "0", "done"}));
    EXPECT_FALSE(timer->IsRunning);
}

TEST_F(TimerTest, ItCountsWholeSecondsDownToDone) {
    timer->Start(2, false);
    EXPECT_EQ(events, (Events{"start", "2"}));
    EXPECT_TRUE(timer->IsRunning);
    Seconds(0.9f);
    EXPECT_EQ(timer->CurrentTime(), 2);
    Seconds(0.2f);
    EXPECT_EQ(events, (Events{"start", "2", "1"}));
    Seconds(1);
    EXPECT_EQ(events, (Events{"start", "2", "1", "0", "done"}));
    EXPECT_FALSE(timer->IsRunning);
}

TEST_F(TimerTest, APauseHalfWayLetsTheRunningSecondFinishThenHolds) {
    timer->Start(3, false);
    Seconds(0.5f);
    timer->PauseClock = true;
    Seconds(0.6f);
    EXPECT_EQ(timer->CurrentTime(), 2) << "the second already begun completes";
    Seconds(3);
    EXPECT_EQ(timer->CurrentTime(), 2);
    // Resuming begins a whole new second: 0.9 s later the value is still 2, and at 1.1 s it drops
    // to 1.
    timer->PauseClock = false;
    Seconds(0.9f);
    EXPECT_EQ(timer->CurrentTime(), 2);
    Seconds(0.2f);
    EXPECT_EQ(timer->CurrentTime(), 1);
}

TEST_F(TimerTest, ARestartDropsTheOldCountdownWithoutDone) {
    timer->Start(1, false);
    Seconds(0.5f);
    timer->Start(2, false);
    // The old countdown would have ticked 0.5 s after the restart. Only the new one's tick at 1 s
    // shows up, and no "done" was sent for the old one.
    Seconds(1.2f);
    EXPECT_EQ(events, (Events{"start", "1", "start", "2", "1"}));
    timer->Stop(true);
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_FALSE(timer->IsRunning);
    Events stopped = events;
    Seconds(3);
    EXPECT_EQ(events, stopped) << "a stopped countdown stays quiet";
}

TEST_F(TimerTest, StoppingFromItsOwnCallbackEndsItWithOneDone) {
    // This replaces the fixture's callback and stops the timer from inside its own tick. The
    // countdown must notice that when the callback returns, or "0" and a second "done" would
    // follow. Stop itself reports no "0".
    timer->OnTimeChange = [this](int t) {
        events.push_back(std::to_string(t));
        if (t == 1) timer->Stop(true);
    };
    timer->Start(2, false);
    Seconds(3);
    EXPECT_EQ(events, (Events{"start", "2", "1", "done"}));
}

TEST_F(TimerTest, RealTimeCountsOnWhileGameTimeIsFrozen) {
    engine::Time::SetTimeScale(0);
    // This second timer has no callbacks set, so it also runs Start with all of them empty.
    Timer game(host);
    game.Start(1, false);
    // The second argument selects real time, which is why this timer reaches 0 while the other
    // stays at 1.
    timer->Start(1, true);
    Seconds(1.2f);
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_EQ(game.CurrentTime(), 1);
}

}  // namespace
