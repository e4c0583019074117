#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace Zav::Common {

// Delayed and repeated calls as routines. Start one on a behaviour (behaviour->StartRoutine(...)); it
// stops, without further calls, when that behaviour's object is deactivated or destroyed. Waits are in
// scaled game time unless isUsingUnscaleTime; a null callback is skipped.
class DelayCallMaster {
public:
    // Waits time seconds, then calls OnComplete.
    static engine::Routine WaitAndDoIE(float time, std::function<void()> OnComplete, bool isUsingUnscaleTime = false);
    // Calls action(0) at once, then action(1) after timeRate seconds, and so on forever.
    static engine::Routine RepeatCall(float timeRate, std::function<void(int)> action, bool isUsingUnscaleTime = false);
    // Waits one frame, then forever: calls action, waits timeRate seconds.
    static engine::Routine RepeatCall(float timeRate, std::function<void()> action, bool isUsingUnscaleTime = false);
    // For count 0 to callTimes - 1: calls action(count), waits timeRate seconds; nothing when callTimes <= 0.
    static engine::Routine RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                      bool isUsingUnscaleTime = false);
    // Calls action at the end of this frame, after it has been drawn.
    static engine::Routine WaitForEndOfFrame(std::function<void()> action);
    // Waits frame frames, then calls action; frame <= 0 calls it inside the start.
    static engine::Routine WaitForFrame(std::function<void()> action, int frame = 1);
};

}  // namespace Zav::Common
