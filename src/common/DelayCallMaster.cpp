/*
 * Builds coroutines that wait and then call back, once or repeatedly. Each wait in seconds goes
 * through WaitTime, which passes the suspended coroutine to the engine's scaled or real-time wait.
 * Callbacks are taken by value, so the coroutine owns its copy after the starting call has
 * returned.
 */
#include "src/common/DelayCallMaster.h"

namespace Zav::Common {
namespace {

// A wait in scaled or real seconds, chosen when the routine runs.
struct WaitTime {
    float seconds;
    bool unscaled;
    // The coroutine suspends even for a wait of zero seconds, which leaves the resuming to the
    // engine's wait.
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle h) const {
        if (unscaled)
            engine::WaitForSecondsRealtime{seconds}.await_suspend(h);
        else
            engine::WaitForSeconds{seconds}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

}  // namespace

engine::Routine DelayCallMaster::WaitAndDoIE(float time, std::function<void()> OnComplete, bool isUsingUnscaleTime) {
    co_await WaitTime{time, isUsingUnscaleTime};
    if (OnComplete) OnComplete();
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void(int)> action, bool isUsingUnscaleTime) {
    // The loop has no end of its own, so the routine runs until it is stopped from outside.
    for (int count = 0;; ++count) {
        if (action) action(count);
        co_await WaitTime{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void()> action, bool isUsingUnscaleTime) {
    co_await engine::NextFrame{};
    while (true) {
        if (action) action();
        co_await WaitTime{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                            bool isUsingUnscaleTime) {
    for (int count = 0; count < callTimes; ++count) {
        if (action) action(count);
        // The wait also follows the last call: with 3 calls at a rate of 2 the routine ends 2
        // seconds after action(2).
        co_await WaitTime{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::WaitForEndOfFrame(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame{};
    if (action) action();
}

engine::Routine DelayCallMaster::WaitForFrame(std::function<void()> action, int frame) {
    // The frames are counted one resume at a time, so a count of 3 suspends three times before the
    // call.
    for (int i = 0; i < frame; ++i) co_await engine::NextFrame{};
    if (action) action();
}

}  // namespace Zav::Common
