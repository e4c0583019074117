#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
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
float Position(const TweenRecord& r, const TweenSlot& c) { return float(c.completedLoops) * r.duration + r.elapsed; }

// The offset from the start along a shake or punch path at t (0..1 of the duration).
glm::vec3 PathOffset(const TweenExtras& x, float t, Ease segmentEase, float overshoot) {
    if (x.points.empty()) return glm::vec3(0);
    auto it = std::lower_bound(x.pointEnds.begin(), x.pointEnds.end(), t);
    size_t i = std::min(size_t(it - x.pointEnds.begin()), x.points.size() - 1);
    float segmentStart = i == 0 ? 0 : x.pointEnds[i - 1];
    float span = x.pointEnds[i] - segmentStart;
    float local = span > 0 ? std::clamp((t - segmentStart) / span, 0.f, 1.f) : 1;
    glm::vec3 from = i == 0 ? glm::vec3(0) : x.points[i - 1];
    return from + (x.points[i] - from) * easing::Evaluate(segmentEase, local, overshoot);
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
    if (r.WritesTarget()) return ReadProperty(target, r.property);
    const auto& getter = tweens.SlotAt(slot).getter;
    return getter ? getter() : glm::vec4(0);
}

void TweenStepper::Write(Tweens& tweens, uint32_t slot, Object* target, const glm::vec4& raw) {
    const TweenRecord& r = tweens.RecordAt(slot);
    const glm::vec4 value = r.Has(kFlagSnapping) ? glm::round(raw) : raw;
    if (r.WritesTarget()) return WriteProperty(target, r.property, value);
    if (r.setter) r.setter(value);
}

float TweenStepper::EaseFraction(Tweens& tweens, uint32_t slot, const TweenRecord& r, float t) {
    if (r.ease == Ease::OutQuad || r.ease == Ease::Linear) return easing::Evaluate(r.ease, t);
    const float period = tweens.PeriodOf(slot);
    return easing::Curve(r.ease, t, tweens.OvershootOf(slot), period > 0 ? period / r.duration : 0);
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
    Object* target = r.Written();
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
    Object* target = r.Written();
    if (r.Has(kFlagHasTarget) && !target) return false;
    glm::vec4 current = Read(tweens, slot, target);
    r.start = relative ? current + r.end : r.end;
    r.end = current;
    r.Set(kFlagFromApplied, true);
    r.Set(kFlagRelative, false);
    return ApplyValue(tweens, slot, 0, 0);
}

[[gnu::always_inline]] inline void TweenStepper::WriteInPlace(const TweenRecord& r, Object* target, float fraction) {
    const glm::vec4 value = Interpolate(r.start, r.end, fraction);
    try {
        if (!r.WritesTarget()) {
            if (r.setter) r.setter(value);
            return;
        }
        WriteProperty(target, r.property, value);
    } catch (const std::exception& e) {
        Log::Error("Tween: applying a value failed: {}", e.what());
    }
}

[[gnu::always_inline]] inline bool TweenStepper::FastStep(Tweens& tweens, uint32_t slot, TweenRecord& r, float dt) {
    TweenSlot& c = tweens.SlotAt(slot);
    if (c.callbacks != 0 || c.delayLeft > 0 || r.mode != TweenMode::Lerp) return false;
    const float local = r.elapsed + dt;
    const bool inside = local < r.duration;
    // The last advance of a single loop tween may finish it here too; other loop ends take the full step.
    if (!inside && !(local >= r.duration && r.duration > 0 && c.loops == 1 && c.completedLoops == 0)) return false;
    // Free tweens write through their setter, so only the others look at the target.
    Object* target = r.Written();
    if (r.WritesTarget() && !target && r.Has(kFlagHasTarget)) return false;
    if (!inside) {
        c.completedLoops = 1;
        r.elapsed = 0;
        const float period = tweens.PeriodOf(slot);
        WriteInPlace(r, target, easing::Evaluate(r.ease, 1, tweens.OvershootOf(slot), period / r.duration));
        Settle(tweens, slot, 0, 1, 0, true);
        return true;
    }
    r.elapsed = local;
    float t = local / r.duration;
    if (r.loopType == LoopType::Yoyo && (c.completedLoops & 1)) t = 1 - t;
    float fraction = EaseFraction(tweens, slot, r, t);
    if (r.loopType == LoopType::Incremental) fraction += float(c.completedLoops);
    WriteInPlace(r, target, fraction);
    return true;
}

void TweenStepper::StepAll(Tweens& tweens, UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // Tweens made during the pass go after these, and records do not move meanwhile.
    const size_t n = tweens.keys_.size();
    // What the walk byte of a hot tween this pass moves reads, on scaled and on unscaled time; a time
    // that does not move matches nothing.
    constexpr uint8_t kNoMatch = 0xff;
    const uint8_t scaledHere = std::abs(deltaTime) >= kMinimumDelta
                                   ? uint8_t(kWalkHot | int(type) << kWalkTypeShift)
                                   : kNoMatch;
    const uint8_t unscaledHere = std::abs(unscaledDeltaTime) >= kMinimumDelta
                                     ? uint8_t(kWalkHot | kWalkIndependent | int(type) << kWalkTypeShift)
                                     : kNoMatch;
    // Most running tweens: a free number eased OutQuad, forward, on scaled time. Whether its loop is the
    // last matters only at its end.
    const uint8_t plainHere = scaledHere == kNoMatch ? kNoMatch : uint8_t(scaledHere | kWalkSetter);
    constexpr size_t kChunk = decltype(tweens.records_)::kChunkSize;
    // A chunk at a time: the records inside one lie side by side.
    for (size_t first = 0; first < n; first += kChunk) {
        TweenRecord* const chunk = &tweens.records_[first];
        TweenRecord* const end = chunk + std::min(kChunk, n - first);
        for (TweenRecord* r = chunk; r != end;) {
            // A run starts at a plain record staying inside its loop; where it stops, the record takes
            // one of the ways below.
            if ((r->walk & ~kWalkLastLoop) == plainHere && r->elapsed + deltaTime < r->duration) [[likely]] {
                r = StepPlain(r, end, plainHere, deltaTime);
                continue;
            }
            StepWalked(tweens, first + size_t(r - chunk), *r, type, deltaTime, unscaledDeltaTime, scaledHere,
                       unscaledHere);
            ++r;
        }
    }
}

TweenRecord* TweenStepper::StepPlain(TweenRecord* first, TweenRecord* end, uint8_t key, float dt) {
    // Apart from the walk's own pointer, which so stays in a register.
    TweenRecord* at = first;
    try {
        first->setter.Extra()(at, end, key, dt);
        return at;
    } catch (const std::exception& e) {
        Log::Error("Tween: applying a value failed: {}", e.what());
        return at + 1;  // its step is done but for the value
    }
}

[[gnu::always_inline]] inline void TweenStepper::StepWalked(Tweens& tweens, size_t index, TweenRecord& r,
                                                             UpdateType type, float deltaTime,
                                                             float unscaledDeltaTime, uint8_t scaledHere,
                                                             uint8_t unscaledHere) {
    const uint8_t walk = r.walk;
    if (walk & kWalkHot) {
        const uint8_t key = walk & (kWalkHot | kWalkIndependent | kWalkTypeMask);
        float dt;
        if (key == scaledHere) [[likely]]
            dt = deltaTime;
        else if (key == unscaledHere)
            dt = unscaledDeltaTime;
        else
            return;  // another pass's, or its time stands still
        const float local = r.elapsed + dt;
        // A target gone is the full step's to handle (safe mode drops the tween).
        Object* target = r.WritesTarget() ? r.target.Get() : nullptr;
        if (target || !r.WritesTarget()) {
            if (local < r.duration) [[likely]]
                return StepHot(tweens, index, r, local, target);
            if (walk & kWalkLastLoop) return FinishHot(tweens, index, r, target);
        }
        // Other loop ends take the full step.
        r.walk = 0;
    }
    StepRecord(tweens, index, type, deltaTime, unscaledDeltaTime);
}

[[gnu::always_inline]] inline void TweenStepper::WriteHot(const TweenRecord& r, const glm::vec4& value,
                                                           Object* target) {
    try {
        if (!target) return r.setter(value);
        WriteProperty(target, r.property, value);
    } catch (const std::exception& ex) {
        Log::Error("Tween: applying a value failed: {}", ex.what());
    }
}

[[gnu::always_inline]] inline void TweenStepper::StepHot(Tweens& tweens, size_t index, TweenRecord& r, float local,
                                                          Object* target) {
    r.elapsed = local;
    float t = local / r.duration;
    if (r.walk & kWalkBackward) t = 1 - t;
    float eased;
    if (r.ease == Ease::OutQuad) [[likely]]
        eased = easing::OutQuad(t);
    else if (r.ease == Ease::Linear)
        eased = t;
    else
        eased = EaseFraction(tweens, tweens.keys_[index].slot, r, t);
    // Inside its loop a tween is on its way, so no end is to be met exactly.
    WriteHot(r, r.start + (r.end - r.start) * eased, target);
}

[[gnu::always_inline]] inline void TweenStepper::FinishHot(Tweens& tweens, size_t index, TweenRecord& r,
                                                            Object* target) {
    const uint32_t slot = tweens.keys_[index].slot;
    const float overshoot = EndsDependOnOvershoot(r.ease) ? tweens.OvershootOf(slot) : easing::kDefaultOvershoot;
    const float eased = easing::Evaluate(r.ease, (r.walk & kWalkBackward) ? 0.f : 1.f, overshoot);
    WriteHot(r, Interpolate(r.start, r.end, eased), target);
    // Unless its setter reached the tween itself (and so took it off the walk), an auto-killed one
    // ends here without its slot written: the sweep at the end of the pass frees it.
    if (r.Has(kFlagAutoKill) && (r.walk & kWalkHot)) {
        r.walk = 0;
        r.elapsed = 0;
        r.flags = uint16_t((r.flags | kFlagCompleted | kFlagKilled) & ~kFlagPlaying);
        tweens.sideData_[slot] |= Tweens::kSideFinishedLate;
        tweens.needsSweep_ = true;
        return;
    }
    tweens.FinishOnRecord(slot);
}

void TweenStepper::StepRecord(Tweens& tweens, size_t index, UpdateType type, float deltaTime,
                              float unscaledDeltaTime) {
    constexpr uint16_t kRunMask = kFlagPlaying | kFlagKilled | kFlagNested;
    // Started, no on-play waiting and no snapping: the fast step may take it.
    constexpr uint16_t kFastMask = kRunMask | kFlagStarted | kFlagPlayPending | kFlagSnapping;
    const Tweens::Entry key = tweens.keys_[index];
    TweenRecord& r = tweens.records_[index];
    if (tweens.generations_[key.slot] != key.generation || r.updateType != type || (r.flags & kRunMask) != kFlagPlaying)
        return;
    const float dt = (r.Has(kFlagIndependent) ? unscaledDeltaTime : deltaTime) * tweens.TimeScaleOf(key.slot);
    if (std::abs(dt) < kMinimumDelta) return;
    const bool fast = (r.flags & kFastMask) == (kFlagPlaying | kFlagStarted) && FastStep(tweens, key.slot, r, dt);
    if (!fast) Step(tweens, key.slot, dt);
    // Startup, the end of a delay or a loop: from the next pass it may run hot.
    if (tweens.generations_[key.slot] == key.generation && tweens.CanRunHot(key.slot)) tweens.Promote(index);
}

void TweenStepper::Step(Tweens& tweens, uint32_t slot, float dt) {
    TweenRecord& r = tweens.RecordAt(slot);
    TweenSlot& c = tweens.SlotAt(slot);
    r.Set(kFlagLocked, true);
    if (c.delayLeft > 0) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0) return;
        // The part of this frame beyond the delay goes into the tween.
        dt = -c.delayLeft;
        c.delayLeft = 0;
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
    int32_t completed = c.completedLoops;
    float local = r.elapsed + dt;
    if (r.duration <= 0) {
        completed = c.Endless() ? completed + 1 : c.loops;
        local = 0;
    } else if (local >= r.duration) {
        float loopsDone = std::floor(local / r.duration);
        local -= loopsDone * r.duration;
        completed += int32_t(loopsDone);
        if (!c.Endless() && completed >= c.loops) {
            completed = c.loops;
            local = 0;
        }
    }
    Land(tweens, slot, completed, local);
}

void TweenStepper::Goto(Tweens& tweens, uint32_t slot, float position) {
    TweenRecord& r = tweens.RecordAt(slot);
    const TweenSlot& c = tweens.SlotAt(slot);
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
    if (r.duration <= 0) return Land(tweens, slot, c.loops, 0);
    int32_t completed = int32_t(std::min(std::floor(position / r.duration), float(c.loops)));
    float local = position - float(completed) * r.duration;
    if (completed >= c.loops) {
        completed = c.loops;
        local = 0;
    }
    Land(tweens, slot, std::max(completed, 0), std::max(local, 0.f));
}

void TweenStepper::Finish(Tweens& tweens, uint32_t slot) {
    TweenRecord& r = tweens.RecordAt(slot);
    TweenSlot& c = tweens.SlotAt(slot);
    if (c.Endless() || r.Has(kFlagCompleted)) return;
    if (!r.Has(kFlagStarted) && !Startup(tweens, slot)) return;
    r.Set(kFlagLocked, true);
    c.delayLeft = 0;
    // Completing skips the step callbacks of the loops jumped over.
    c.completedLoops = c.loops;
    Land(tweens, slot, c.loops, 0);
}

void TweenStepper::Rewind(Tweens& tweens, uint32_t slot) {
    TweenRecord& r = tweens.RecordAt(slot);
    TweenSlot& c = tweens.SlotAt(slot);
    if (r.Has(kFlagStarted)) {
        c.completedLoops = 0;
        r.elapsed = 0;
        if (!Apply(tweens, slot, 0, 0)) return;
        if (r.IsSequence()) tweens.Extras(slot).lastTime = -1;
    }
    c.delayLeft = tweens.DelayOf(slot);
    r.Set(kFlagCompleted, false);
    tweens.Fire(slot, kOnRewind);
}

void TweenStepper::Land(Tweens& tweens, uint32_t slot, int32_t completed, float local) {
    TweenRecord& r = tweens.RecordAt(slot);
    TweenSlot& c = tweens.SlotAt(slot);
    const int32_t before = c.completedLoops;
    const bool finished = !c.Endless() && completed >= c.loops;
    if (r.IsSequence() && completed > before && r.duration > 0) {
        // The loop that just ended plays to its end before the next one begins.
        const bool backwards = r.loopType == LoopType::Yoyo && (before & 1);
        DriveItems(tweens, slot, backwards ? 0 : r.duration);
        if (r.loopType == LoopType::Restart && !finished) tweens.Extras(slot).lastTime = -1;
    }
    c.completedLoops = completed;
    r.elapsed = local;
    if (!Apply(tweens, slot, finished ? c.loops - 1 : completed, finished ? r.duration : local)) return;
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
    const TweenSlot& c = tweens.SlotAt(slot);
    float t = r.duration > 0 ? local / r.duration : 1;
    // Backward loops of a yoyo show the forward value at the mirrored time.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    const float period = r.duration > 0 ? tweens.PeriodOf(slot) / r.duration : 0;
    const float eased = easing::Evaluate(r.ease, t, tweens.OvershootOf(slot), period);
    if (r.IsSequence()) {
        DriveItems(tweens, slot, eased * r.duration);
        return !r.Has(kFlagKilled);
    }
    const float fraction = r.loopType == LoopType::Incremental ? eased + float(loop) : eased;
    const float total = c.Endless() || r.duration <= 0 ? 1 : r.duration * float(c.loops);
    const float overall = c.Endless() || r.duration <= 0 ? 1 : (float(loop) * r.duration + local) / total;
    return ApplyValue(tweens, slot, fraction, r.mode == TweenMode::Shake || r.mode == TweenMode::Punch ? t : overall);
}

bool TweenStepper::ApplyValue(Tweens& tweens, uint32_t slot, float fraction, float overall) {
    TweenRecord& r = tweens.RecordAt(slot);
    Object* target = r.Written();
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
                const float overshoot = tweens.OvershootOf(slot);
                const glm::vec3 offset = PathOffset(tweens.Extras(slot), overall, segmentEase, overshoot);
                Write(tweens, slot, target, r.start + glm::vec4(offset, 0));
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
        if (child->Has(kFlagStarted) && local == Position(*child, tweens.SlotAt(item.slot))) continue;
        Goto(tweens, item.slot, local);
    }
}

}  // namespace engine
