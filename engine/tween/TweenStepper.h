#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tweens;
struct TweenRecord;

// Moves tweens along their time line: delay, startup, loops, values and callbacks in their order.
class TweenStepper {
public:
    // One pass: advances every top-level tween of this update type in creation order. Deltas in
    // seconds, already multiplied by the global tween time scale.
    static void StepAll(Tweens& tweens, UpdateType type, float deltaTime, float unscaledDeltaTime);
    // One advance of a top-level tween by dt seconds.
    static void Step(Tweens& tweens, uint32_t slot, float dt);
    // Puts a tween at a position in seconds over all its loops (sequences drive their items so).
    static void Goto(Tweens& tweens, uint32_t slot, float position);
    // Jumps to the end and completes, without on-start or on-step-complete.
    static void Finish(Tweens& tweens, uint32_t slot);
    // Back to position 0, re-applying the start value.
    static void Rewind(Tweens& tweens, uint32_t slot);
    // Reads the target's value now; false (and the tween killed) when the target is gone.
    static bool Startup(Tweens& tweens, uint32_t slot);
    // The value the target has now, for From().
    static bool ApplyFrom(Tweens& tweens, uint32_t slot, bool relative);

private:
    // The plain records from first on that share its setter's kind (StepPlainRun); returns the first
    // one not stepped, or the one past a setter that threw.
    static TweenRecord* StepPlain(TweenRecord* first, TweenRecord* end, uint8_t key, float dt);
    // Any other record of the list at this index: a hot one alone if it may be, else the full step.
    // The keys are what a hot record's walk byte reads when this pass moves it (see StepAll).
    static void StepWalked(Tweens& tweens, size_t index, TweenRecord& r, UpdateType type, float deltaTime,
                           float unscaledDeltaTime, uint8_t scaledHere, uint8_t unscaledHere);
    // The advance of the hot record at this index of the list to local seconds inside its loop, from
    // the record alone.
    static void StepHot(Tweens& tweens, size_t index, TweenRecord& r, float local, Object* target);
    // A hot record reaching the end of its last loop: the end value, then completion as the full step
    // would do it.
    static void FinishHot(Tweens& tweens, size_t index, TweenRecord& r, Object* target);
    // Writes to the target's property, or through the setter when there is no target (a free number).
    static void WriteHot(const TweenRecord& r, const glm::vec4& value, Object* target);
    // A tween that is not hot: the full step, or the fast one when that suffices.
    static void StepRecord(Tweens& tweens, size_t index, UpdateType type, float deltaTime, float unscaledDeltaTime);
    // Most advances of most tweens: a started plain value with no callbacks that stays inside its loop
    // or finishes its only one. False when the tween needs the full step.
    static bool FastStep(Tweens& tweens, uint32_t slot, TweenRecord& r, float dt);
    // The eased fraction at t (0..1) of a tween advanced in place; the settings of the curves that
    // have some are only looked up for those.
    static float EaseFraction(Tweens& tweens, uint32_t slot, const TweenRecord& r, float t);
    // Writes start + (end - start) * fraction to a plain value tween (no snapping).
    static void WriteInPlace(const TweenRecord& r, Object* target, float fraction);
    static glm::vec4 Read(Tweens& tweens, uint32_t slot, Object* target);
    static void Write(Tweens& tweens, uint32_t slot, Object* target, const glm::vec4& value);
    static void CaptureStart(Tweens& tweens, uint32_t slot, Object* target);
    static void Land(Tweens& tweens, uint32_t slot, int32_t completed, float local);
    // The callbacks and the end of play after a landing has applied its value; before is the number of
    // loops completed until then.
    static void Settle(Tweens& tweens, uint32_t slot, int32_t before, int32_t completed, float local, bool finished);
    static bool Apply(Tweens& tweens, uint32_t slot, int32_t loop, float local);
    static void DriveItems(Tweens& tweens, uint32_t slot, float time);
    static bool ApplyValue(Tweens& tweens, uint32_t slot, float fraction, float overall);
};

}  // namespace engine
