/*
 * Keeps the frame clock in static state: BeginFrame advances scaled and unscaled time, then
 * repeated NextFixedStep calls let fixed time catch up with scaled time in whole steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = realDeltaTime_ = 0;
    time_ = unscaledTime_ = fixedTime_ = 0;
    timeScale_ = pendingTimeScale_ = 1;
    fixedDeltaTime_ = kDefaultFixedDeltaTime;
    maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::SetFixedDeltaTime(float dt) {
    if (dt <= 0) return;
    fixedDeltaTime_ = dt;
    maximumDeltaTime_ = std::max(maximumDeltaTime_, dt);
}

void Time::SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = std::max(dt, fixedDeltaTime_); }

void Time::BeginFrame(float rawDelta) {
    timeScale_ = pendingTimeScale_;
    float real = std::max(0.f, rawDelta);
    ++frameCount_;
    if (frameCount_ > 1) {
        realDeltaTime_ = real;
        // A 0.5 s frame at scale 2 with the default maximum gives real 0.5, unscaled 0.3333333 and
        // scaled 0.6666666.
        unscaledDeltaTime_ = std::min(real, maximumDeltaTime_);
        deltaTime_ = unscaledDeltaTime_ * timeScale_;
    }
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps float sums of equal steps from dropping a step.
    if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-6) {
        inFixedStep_ = false;
        return false;
    }
    // With steps of 0.02 and time_ at 0.05, fixed time reaches 0.02, then 0.04, and the third call
    // returns false; the remaining 0.01 carries over.
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
