/*
 * Runs a countdown in one-second steps as a routine on a behaviour and reports it through
 * callbacks. Start cancels the previous run before launching Countdown, which compares its own run
 * number with the shared one after callbacks to learn whether it has been replaced.
 */
#include "src/ui/widgets/Timer.h"

#include "engine/scene/Behaviour.h"

Timer::Timer(engine::Behaviour* mono) : _mono(mono), run_(std::make_shared<int>(0)) {}

Timer::~Timer() {
    ++*run_;
    if (engine::Behaviour* mono = _mono.Get(); mono && _corou) mono->StopRoutine(_corou);
}

void Timer::Start(int _time, bool isUsingUnScaleTime) {
    Stop(false);
    engine::Behaviour* mono = _mono.Get();
    if (mono) _corou = mono->StartRoutine(Countdown(_time, isUsingUnScaleTime));
}

void Timer::Stop(bool callDone) {
    ++*run_;
    IsRunning = false;
    currentTime = 0;
    engine::Behaviour* mono = _mono.Get();
    if (mono && _corou) mono->StopRoutine(_corou);
    _corou = {};
    if (callDone && OnDone) OnDone();
}

engine::Routine Timer::Countdown(int time, bool isUsingUnScaleTime) {
    // This local share keeps the number alive if a callback destroys the timer, so current() can
    // be asked without touching a member.
    std::shared_ptr<int> run = run_;
    const int id = *run;
    auto current = [&] { return *run == id; };
    PauseClock = false;
    IsRunning = true;
    if (OnStart) OnStart();
    if (!current()) co_return;
    currentTime = time;
    if (OnTimeChange) OnTimeChange(currentTime);
    // current() comes first because currentTime may belong to a destroyed timer.
    while (current() && currentTime > 0) {
        while (PauseClock) co_await engine::NextFrame{};
        if (isUsingUnScaleTime)
            co_await engine::WaitForSecondsRealtime{1};
        else
            co_await engine::WaitForSeconds{1};
        --currentTime;
        if (OnTimeChange) OnTimeChange(currentTime);
    }
    if (!current()) co_return;
    IsRunning = false;
    // Settled before OnDone, which may call Start again.
    _corou = {};
    if (OnDone) OnDone();
}
