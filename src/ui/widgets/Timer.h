#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
}  // namespace engine

// A countdown in whole seconds, run as a routine on a behaviour. OnTimeChange reports the seconds
// left: once at the start, then after every second; OnDone follows when it reaches 0.
class Timer {
public:
    explicit Timer(engine::Behaviour* mono);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> OnStart;
    std::function<void(int)> OnTimeChange;
    std::function<void()> OnDone;

    // While true the countdown holds before its next second; a second already begun completes.
    bool PauseClock = false;
    bool IsRunning = false;

    int CurrentTime() const { return currentTime; }

    // Stops any countdown without OnDone, then counts down from _time seconds, in real time when
    // isUsingUnScaleTime is set, else in game time.
    void Start(int _time, bool isUsingUnScaleTime);
    // Ends the countdown; OnDone runs only when callDone is set.
    void Stop(bool callDone);

private:
    engine::Routine Countdown(int time, bool isUsingUnScaleTime);

    engine::Ref<engine::Behaviour> _mono;
    engine::RoutineHandle _corou;
    int currentTime = 0;
    // Moves on with every Start, Stop and the destructor, so a countdown that a callback has stopped
    // (or whose timer it destroyed) sees that it is no longer the current one and ends untouched.
    std::shared_ptr<int> run_;
};
