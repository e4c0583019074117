#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/tween/ActiveTween.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A tween whose delta is smaller than this (seconds) is skipped for the pass, so at time scale 0
// it freezes without callbacks.
constexpr float kMinimumDelta = 1e-6f;

bool IsAxis(TweenMode mode) { return mode >= TweenMode::AxisX && mode <= TweenMode::AxisZ; }
int AxisOf(TweenMode mode) { return int(mode) - int(TweenMode::AxisX); }

// Seconds played over all loops.
float Position(const TweenRecord& r) { return float(r.completedLoops) * r.duration + r.elapsed; }

// The offset from the start along a shake or punch path at t (0..1 of the duration).
glm::vec3 PathOffset(const TweenExtras& x, float t, Ease segmentEase, const TweenRecord& r) {
    if (x.points.empty()) return glm::vec3(0);
    auto it = std::lower_bound(x.pointEnds.begin(), x.pointEnds.end(), t);
    size_t i = std::min(size_t(it - x.pointEnds.begin()), x.points.size() - 1);
    float segmentStart = i == 0 ? 0 : x.pointEnds[i - 1];
    float span = x.pointEnds[i] - segmentStart;
    float local = span > 0 ? std::clamp((t - segmentStart) / span, 0.f, 1.f) : 1;
    glm::vec3 from = i == 0 ? glm::vec3(0) : x.points[i - 1];
    return from + (x.points[i] - from) * easing::Evaluate(segmentEase, local, r.overshoot);
}

// Per-axis turn from start to end degrees along the shortest way (each at most 180).
glm::vec3 ShortestTurn(glm::vec3 start, glm::vec3 end) {
    glm::vec3 turn;
    for (int a = 0; a < 3; ++a) turn[a] = std::remainder(std::fmod(end[a], 360.f) - start[a], 360.f);
    return turn;
}

// How far a speed-based tween travels, in units of its property.
float Distance(const TweenRecord& r) {
    if (IsAxis(r.mode)) return std::abs(r.end[AxisOf(r.mode)] - r.start[AxisOf(r.mode)]);
    if (r.mode == TweenMode::RotateFast || r.mode == TweenMode::RotateBeyond360) return glm::length(glm::vec3(r.end));
    return glm::length(r.end - r.start);
}

// The eased fraction at t (0..1) of a tween advanced in place; the elastic period is only worked out
// for the curves that use it.
float EaseFraction(const TweenRecord& r, float t) {
    if (r.ease == Ease::OutQuad || r.ease == Ease::Linear) return easing::Evaluate(r.ease, t);
    return easing::Curve(r.ease, t, r.overshoot, r.period > 0 ? r.period / r.duration : 0);
}

// The value at an eased fraction; the ends exactly, whatever rounding start + (end - start) would do.
[[gnu::always_inline]] inline glm::vec4 Interpolate(const glm::vec4& start, const glm::vec4& end, float fraction) {
    if (fraction == 1) return end;
    return start + (end - start) * fraction;
}

// Of the curves' values at 0 and 1 only the Back ones depend on a setting (the overshoot); the
// Elastic ends are exact whatever the amplitude and period.
bool EndsDependOnOvershoot(Ease ease) { return ease >= Ease::InBack && ease <= Ease::InOutBack; }

}  // namespace

glm::vec4 TweenStepper::Read(Tweens& tweens, uint32_t slot, Object* target) {
    const TweenRecord& r = tweens.RecordAt(slot);
    if (r.property != TweenProperty::Free) return ReadProperty(target, r.property);
    const auto& getter = tweens.Getter(slot);
    return getter ? getter() : glm::vec4(0);
}

void TweenStepper::Write(Tweens& tweens, uint32_t slot, Object* target, const glm::vec4& raw) {
    const TweenRecord& r = tweens.RecordAt(slot);
    const glm::vec4 value = r.Has(kFlagSnapping) ? glm::round(raw) : raw;
    if (r.property != TweenProperty::Free) return WriteProperty(target, r.property, value);
    const auto& setter = tweens.Setter(slot);
    if (setter) setter(value);
}

void TweenStepper::CaptureStart(Tweens& tweens, uint32_t slot, Object* target) {
    TweenRecord& r = tweens.RecordAt(slot);
    const bool relative = r.Has(kFlagRelative);
    switch (r.mode) {
        case TweenMode::Lerp:
        case TweenMode::AxisX:
        case TweenMode::AxisY:
        case TweenMode::AxisZ:
            r.start = Read(tweens, slot, target);
            if (relative) r.end += r.start;
            return;
        case TweenMode::JumpY:
            // end.y holds the jump power, end.w the landing height.
            r.start = Read(tweens, slot, target);
            r.end.y += r.start.y;
            if (!relative) r.end.w -= r.start.y;
            return;
        case TweenMode::Shake:
        case TweenMode::Punch: r.start = Read(tweens, slot, target); return;
        case TweenMode::RotateFast:
        case TweenMode::RotateBeyond360: {
            glm::vec3 start = ReadProperty(target, r.property);
            glm::vec3 given = r.end;
            glm::vec3 turn = relative                          ? given
                             : r.mode == TweenMode::RotateFast ? ShortestTurn(start, given)
                                                               : given - start;
            r.start = glm::vec4(start, 0);
            r.end = glm::vec4(turn, 0);
            return;
        }
        case TweenMode::RotateWorldAdd:
        case TweenMode::RotateLocalAdd: {
            glm::quat q = ReadRotation(target, r.property);
            r.start = {q.x, q.y, q.z, q.w};
            return;
        }
        case TweenMode::Text: tweens.Extras(slot).oldText = static_cast<Text*>(target)->GetText(); return;
        case TweenMode::Sequence: return;
    }
}

bool TweenStepper::Startup(Tweens& tweens, uint32_t slot) {
    TweenRecord& r = tweens.RecordAt(slot);
    Object* target = r.target.Get();
    if (r.Has(kFlagHasTarget) && !target) {
        tweens.MarkKilled(slot);
        return false;
    }
    r.Set(kFlagStarted, true);
    try {
        if (!r.Has(kFlagFromApplied)) CaptureStart(tweens, slot, target);
    } catch (const std::exception& e) {
        Log::Error("Tween: reading the start value failed: {}", e.what());
    }
    if (r.Has(kFlagSpeedBased)) {
        r.duration = r.duration > 0 ? Distance(r) / r.duration : 0;
        r.Set(kFlagSpeedBased, false);
    }
    return true;
}

bool TweenStepper::ApplyFrom(Tweens& tweens, uint32_t slot, bool relative) {
    TweenRecord& r = tweens.RecordAt(slot);
    if (r.mode != TweenMode::Lerp && !IsAxis(r.mode)) {
        Log::Warning("Tween: From() works only on plain value tweens");
        return false;
    }
    Object* target = r.target.Get();
    if (r.Has(kFlagHasTarget) && !target) return false;
    glm::vec4 current = Read(tweens, slot, target);
    r.start = relative ? current + r.end : r.end;
    r.end = current;
    r.Set(kFlagFromApplied, true);
    r.Set(kFlagRelative, false);
    return ApplyValue(tweens, slot, 0, 0);
}

[[gnu::always_inline]] inline void TweenStepper::WriteInPlace(Tweens& tweens, uint32_t slot, const TweenRecord& r,
                                                               Object* target, float fraction) {
    const glm::vec4 value = Interpolate(r.start, r.end, fraction);
    try {
        if (r.property == TweenProperty::Free) {
            if (const auto& setter = tweens.Setter(slot)) setter(value);
            return;
        }
        WriteProperty(target, r.property, value);
    } catch (const std::exception& e) {
        Log::Error("Tween: applying a value failed: {}", e.what());
    }
}

[[gnu::always_inline]] inline bool TweenStepper::FastStep(Tweens& tweens, uint32_t slot, TweenRecord& r, float dt) {
    if (r.callbacks != 0 || r.delayLeft > 0 || r.mode != TweenMode::Lerp) return false;
    const float local = r.elapsed + dt;
    const bool inside = local < r.duration;
    // The last advance of a single loop tween may finish it here too; other loop ends take the full step.
    if (!inside && !(local >= r.duration && r.duration > 0 && r.loops == 1 && r.completedLoops == 0)) return false;
    // Free tweens write through their setter, so only the others look at the target.
    const bool freeValue = r.property == TweenProperty::Free;
    Object* target = freeValue ? nullptr : r.target.Get();
    if (!freeValue && !target && r.Has(kFlagHasTarget)) return false;
    if (!inside) {
        r.completedLoops = 1;
        r.elapsed = 0;
        WriteInPlace(tweens, slot, r, target, easing::Evaluate(r.ease, 1, r.overshoot, r.period / r.duration));
        Settle(tweens, slot, 0, 1, 0, true);
        return true;
    }
    r.elapsed = local;
    float t = local / r.duration;
    if (r.loopType == LoopType::Yoyo && (r.completedLoops & 1)) t = 1 - t;
    float fraction = EaseFraction(r, t);
    if (r.loopType == LoopType::Incremental) fraction += float(r.completedLoops);
    WriteInPlace(tweens, slot, r, target, fraction);
    return true;
}

void TweenStepper::StepAll(Tweens& tweens, UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // Tweens made during the pass go to pending_, so active_ neither grows nor moves meanwhile.
    const size_t n = tweens.active_.size();
    for (size_t i = 0; i < n; ++i) {
        ActiveTween& e = tweens.active_[i];
        if (e.hot) {
            if (e.updateType != type) continue;
            const float dt = e.independent ? unscaledDeltaTime : deltaTime;
            if (std::abs(dt) < kMinimumDelta) continue;
            const float local = e.elapsed + dt;
            // A target gone is the full step's to handle (safe mode drops the tween).
            const bool targetGone = e.onTarget && TargetGone(tweens, e.slot);
            if (local < e.duration && !targetGone) {
                StepHot(tweens, i, local);
                continue;
            }
            if (e.lastLoop && !targetGone) {
                FinishHot(tweens, i);
                continue;
            }
            // Other loop ends take the full step.
            tweens.Demote(e.slot);
        }
        StepRecord(tweens, i, type, deltaTime, unscaledDeltaTime);
    }
}

[[gnu::always_inline]] inline bool TweenStepper::TargetGone(Tweens& tweens, uint32_t slot) {
    return !tweens.RecordAt(slot).target.Get();
}

[[gnu::always_inline]] inline void TweenStepper::WriteHot(Tweens& tweens, ActiveTween& e, float eased) {
    try {
        if (!e.wide) {
            e.setter(glm::vec4(e.start + e.change * eased, 0, 0, 0));
            return;
        }
        const TweenRecord& r = tweens.RecordAt(e.slot);
        const glm::vec4 value = Interpolate(r.start, r.end, eased);
        if (!e.onTarget) return e.setter(value);
        WriteProperty(r.target.Get(), r.property, value);
    } catch (const std::exception& ex) {
        Log::Error("Tween: applying a value failed: {}", ex.what());
    }
}

[[gnu::always_inline]] inline void TweenStepper::StepHot(Tweens& tweens, size_t index, float local) {
    ActiveTween& e = tweens.active_[index];
    e.elapsed = local;
    float t = local / e.duration;
    if (e.backward) t = 1 - t;
    if (e.ease == Ease::OutQuad)
        WriteHot(tweens, e, t * (2 - t));
    else if (e.ease == Ease::Linear)
        WriteHot(tweens, e, t);
    else
        WriteHot(tweens, e, EaseFraction(tweens.RecordAt(e.slot), t));
}

[[gnu::always_inline]] inline void TweenStepper::FinishHot(Tweens& tweens, size_t index) {
    ActiveTween& e = tweens.active_[index];
    const uint32_t slot = e.slot;
    const float overshoot =
        EndsDependOnOvershoot(e.ease) ? tweens.RecordAt(slot).overshoot : easing::kDefaultOvershoot;
    const float eased = easing::Evaluate(e.ease, e.backward ? 0.f : 1.f, overshoot);
    // A free number lands on its end exactly, not on start + change.
    if (eased == 1 && !e.wide) {
        e.start = tweens.RecordAt(slot).end.x;
        e.change = 0;
    }
    WriteHot(tweens, e, eased);
    // Unless its setter reached the tween itself (and so demoted it), an auto-killed one goes as it
    // is: neither its record nor its entry is written, both are dropped at the end of the pass.
    if (e.autoKill && e.hot) {
        tweens.sideData_[slot] |= Tweens::kSideFinishedLate;
        tweens.needsSweep_ = true;
        return;
    }
    e.hot = false;
    tweens.FinishOnRecord(slot);
}

void TweenStepper::StepRecord(Tweens& tweens, size_t index, UpdateType type, float deltaTime,
                              float unscaledDeltaTime) {
    constexpr uint16_t kRunMask = kFlagPlaying | kFlagKilled | kFlagNested;
    // Started, no on-play waiting and no snapping: the fast step may take it.
    constexpr uint16_t kFastMask = kRunMask | kFlagStarted | kFlagPlayPending | kFlagSnapping;
    const uint32_t slot = tweens.activeKeys_[index].slot;
    TweenRecord& r = tweens.RecordAt(slot);
    if (tweens.generations_[slot] != tweens.activeKeys_[index].generation || r.updateType != type ||
        (r.flags & kRunMask) != kFlagPlaying)
        return;
    const float dt = (r.Has(kFlagIndependent) ? unscaledDeltaTime : deltaTime) * r.timeScale;
    if (std::abs(dt) < kMinimumDelta) return;
    const bool fast = (r.flags & kFastMask) == (kFlagPlaying | kFlagStarted) && FastStep(tweens, slot, r, dt);
    if (!fast) Step(tweens, slot, dt);
    // Startup, the end of a delay or a loop: from the next pass it may run hot.
    if (tweens.generations_[slot] == tweens.activeKeys_[index].generation && tweens.CanRunHot(slot))
        tweens.Promote(index);
}

void TweenStepper::Step(Tweens& tweens, uint32_t slot, float dt) {
    TweenRecord& r = tweens.RecordAt(slot);
    r.Set(kFlagLocked, true);
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // The part of this frame beyond the delay goes into the tween.
        dt = -r.delayLeft;
        r.delayLeft = 0;
    }
    if (!r.Has(kFlagStarted)) {
        if (!Startup(tweens, slot)) return;
        tweens.Fire(slot, kOnStart);
    }
    if (r.Has(kFlagPlayPending)) {
        r.Set(kFlagPlayPending, false);
        tweens.Fire(slot, kOnPlay);
    }
    if (r.Has(kFlagKilled) || !r.Has(kFlagPlaying)) return;
    int32_t completed = r.completedLoops;
    float local = r.elapsed + dt;
    if (r.duration <= 0) {
        completed = r.Endless() ? completed + 1 : r.loops;
        local = 0;
    } else if (local >= r.duration) {
        float loopsDone = std::floor(local / r.duration);
        local -= loopsDone * r.duration;
        completed += int32_t(loopsDone);
        if (!r.Endless() && completed >= r.loops) {
            completed = r.loops;
            local = 0;
        }
    }
    Land(tweens, slot, completed, local);
}

void TweenStepper::Goto(Tweens& tweens, uint32_t slot, float position) {
    TweenRecord& r = tweens.RecordAt(slot);
    r.Set(kFlagLocked, true);
    if (!r.Has(kFlagStarted)) {
        if (!Startup(tweens, slot)) return;
        tweens.Fire(slot, kOnStart);
    }
    if (r.Has(kFlagPlayPending)) {
        r.Set(kFlagPlayPending, false);
        tweens.Fire(slot, kOnPlay);
    }
    if (r.Has(kFlagKilled)) return;
    if (r.duration <= 0) return Land(tweens, slot, r.loops, 0);
    int32_t completed = int32_t(std::min(std::floor(position / r.duration), float(r.loops)));
    float local = position - float(completed) * r.duration;
    if (completed >= r.loops) {
        completed = r.loops;
        local = 0;
    }
    Land(tweens, slot, std::max(completed, 0), std::max(local, 0.f));
}

void TweenStepper::Finish(Tweens& tweens, uint32_t slot) {
    TweenRecord& r = tweens.RecordAt(slot);
    if (r.Endless() || r.Has(kFlagCompleted)) return;
    if (!r.Has(kFlagStarted) && !Startup(tweens, slot)) return;
    r.Set(kFlagLocked, true);
    r.delayLeft = 0;
    // Completing skips the step callbacks of the loops jumped over.
    r.completedLoops = r.loops;
    Land(tweens, slot, r.loops, 0);
}

void TweenStepper::Rewind(Tweens& tweens, uint32_t slot) {
    TweenRecord& r = tweens.RecordAt(slot);
    if (r.Has(kFlagStarted)) {
        r.completedLoops = 0;
        r.elapsed = 0;
        if (!Apply(tweens, slot, 0, 0)) return;
        if (r.IsSequence()) tweens.Extras(slot).lastTime = -1;
    }
    r.delayLeft = r.delay;
    r.Set(kFlagCompleted, false);
    tweens.Fire(slot, kOnRewind);
}

void TweenStepper::Land(Tweens& tweens, uint32_t slot, int32_t completed, float local) {
    TweenRecord& r = tweens.RecordAt(slot);
    const int32_t before = r.completedLoops;
    const bool finished = !r.Endless() && completed >= r.loops;
    if (r.IsSequence() && completed > before && r.duration > 0) {
        // The loop that just ended plays to its end before the next one begins.
        const bool backwards = r.loopType == LoopType::Yoyo && (before & 1);
        DriveItems(tweens, slot, backwards ? 0 : r.duration);
        if (r.loopType == LoopType::Restart && !finished) tweens.Extras(slot).lastTime = -1;
    }
    r.completedLoops = completed;
    r.elapsed = local;
    if (!Apply(tweens, slot, finished ? r.loops - 1 : completed, finished ? r.duration : local)) return;
    Settle(tweens, slot, before, completed, local, finished);
}

void TweenStepper::Settle(Tweens& tweens, uint32_t slot, int32_t before, int32_t completed, float local,
                          bool finished) {
    TweenRecord& r = tweens.RecordAt(slot);
    tweens.Fire(slot, kOnUpdate);
    if (completed < before && completed == 0 && local == 0) tweens.Fire(slot, kOnRewind);
    for (int32_t i = before; i < completed && !r.Has(kFlagKilled); ++i) tweens.Fire(slot, kOnStepComplete);
    if (!finished) return r.Set(kFlagCompleted, false);
    if (r.Has(kFlagCompleted) || r.Has(kFlagKilled)) return;
    r.Set(kFlagCompleted, true);
    tweens.Fire(slot, kOnComplete);
    if (r.Has(kFlagNested)) return;
    if (r.Has(kFlagAutoKill)) return tweens.MarkKilled(slot);
    if (!r.Has(kFlagPlaying)) return;
    r.Set(kFlagPlaying, false);
    tweens.Fire(slot, kOnPause);
}

bool TweenStepper::Apply(Tweens& tweens, uint32_t slot, int32_t loop, float local) {
    TweenRecord& r = tweens.RecordAt(slot);
    float t = r.duration > 0 ? local / r.duration : 1;
    // Backward loops of a yoyo show the forward value at the mirrored time.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    const float period = r.duration > 0 ? r.period / r.duration : 0;
    const float eased = easing::Evaluate(r.ease, t, r.overshoot, period);
    if (r.IsSequence()) {
        DriveItems(tweens, slot, eased * r.duration);
        return !r.Has(kFlagKilled);
    }
    const float fraction = r.loopType == LoopType::Incremental ? eased + float(loop) : eased;
    const float total = r.Endless() || r.duration <= 0 ? 1 : r.duration * float(r.loops);
    const float overall = r.Endless() || r.duration <= 0 ? 1 : (float(loop) * r.duration + local) / total;
    return ApplyValue(tweens, slot, fraction, r.mode == TweenMode::Shake || r.mode == TweenMode::Punch ? t : overall);
}

bool TweenStepper::ApplyValue(Tweens& tweens, uint32_t slot, float fraction, float overall) {
    TweenRecord& r = tweens.RecordAt(slot);
    Object* target = r.target.Get();
    if (r.Has(kFlagHasTarget) && !target) {
        // The target is gone: the tween ends quietly, with its on-kill.
        tweens.MarkKilled(slot);
        return false;
    }
    try {
        switch (r.mode) {
            case TweenMode::Lerp: Write(tweens, slot, target, Interpolate(r.start, r.end, fraction)); break;
            case TweenMode::AxisX:
            case TweenMode::AxisY:
            case TweenMode::AxisZ: {
                const int a = AxisOf(r.mode);
                glm::vec4 v = Read(tweens, slot, target);
                v[a] = r.start[a] + (r.end[a] - r.start[a]) * fraction;
                Write(tweens, slot, target, v);
                break;
            }
            case TweenMode::JumpY: {
                // The hop rises and falls around a baseline that glides to the landing height.
                glm::vec4 v = Read(tweens, slot, target);
                v.y = r.start.y + (r.end.y - r.start.y) * fraction + easing::Evaluate(Ease::OutQuad, overall) * r.end.w;
                Write(tweens, slot, target, v);
                break;
            }
            case TweenMode::Shake:
            case TweenMode::Punch: {
                const Ease segmentEase = r.mode == TweenMode::Shake ? Ease::Linear : r.ease;
                Write(tweens, slot, target,
                      r.start + glm::vec4(PathOffset(tweens.Extras(slot), overall, segmentEase, r), 0));
                break;
            }
            case TweenMode::RotateFast:
            case TweenMode::RotateBeyond360: WriteProperty(target, r.property, r.start + r.end * fraction); break;
            case TweenMode::RotateWorldAdd:
            case TweenMode::RotateLocalAdd: {
                glm::quat start;
                start.x = r.start.x, start.y = r.start.y, start.z = r.start.z, start.w = r.start.w;
                const glm::quat turn = QuatFromEuler(glm::vec3(r.end) * fraction);
                WriteRotation(target, r.property, r.mode == TweenMode::RotateWorldAdd ? turn * start : start * turn);
                break;
            }
            case TweenMode::Text: {
                TweenExtras& x = tweens.Extras(slot);
                RevealText(x.text, x.oldText, fraction, x.scratch);
                static_cast<Text*>(target)->SetText(x.scratch);
                break;
            }
            case TweenMode::Sequence: break;
        }
    } catch (const std::exception& e) {
        Log::Error("Tween: applying a value failed: {}", e.what());
    }
    return true;
}

void TweenStepper::DriveItems(Tweens& tweens, uint32_t slot, float time) {
    TweenExtras& x = tweens.Extras(slot);
    const float previous = x.lastTime;
    x.lastTime = time;
    for (size_t i = 0; i < x.items.size(); ++i) {
        const SequenceItem item = x.items[i];
        if (item.callback >= 0) {
            if (previous < item.start && item.start <= time) tweens.Invoke(x.itemCallbacks[item.callback]);
            continue;
        }
        TweenRecord* child = tweens.Find(item.slot, item.generation);
        if (!child || child->Has(kFlagKilled)) continue;
        if (time < item.start && !child->Has(kFlagStarted)) continue;
        const float local = std::clamp(time - item.start, 0.f, item.length);
        if (child->Has(kFlagStarted) && local == Position(*child)) continue;
        Goto(tweens, item.slot, local);
    }
}

}  // namespace engine
