#pragma once

#include <cstdint>

namespace engine {

// Frame time. All values in seconds. Deltas are clamped to MaximumDeltaTime and scaled by TimeScale;
// the unscaled variants ignore the scale. The engine advances it once per frame.
class Time {
public:
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // The real length of the last frame, neither scaled nor clamped (0 on the first frame).
    static float RealDeltaTime() { return realDeltaTime_; }
    // Scaled time at the start of this frame.
    static double GetTime() { return inFixedStep_ ? fixedTime_ : time_; }
    static double UnscaledTime() { return unscaledTime_; }
    static double FixedTime() { return fixedTime_; }
    static float TimeScale() { return pendingTimeScale_; }
    // Takes effect from the next frame; negative values are ignored.
    static void SetTimeScale(float s) {
        if (s >= 0) pendingTimeScale_ = s;
    }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt);
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float dt);
    static uint64_t FrameCount() { return frameCount_; }
    static bool InFixedTimeStep() { return inFixedStep_; }

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;

    // Engine side.
    static void Reset();
    // Starts a frame whose real duration was rawDelta seconds.
    static void BeginFrame(float rawDelta);
    // True while another fixed step fits into this frame; advances fixed time when it does.
    static bool NextFixedStep();
    static void EndFixedSteps() { inFixedStep_ = false; }

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float realDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float pendingTimeScale_ = 1;
    static inline float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    static inline float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
