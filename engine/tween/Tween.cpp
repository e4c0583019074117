/*
 * Carries out calls on a tween handle by looking up its record through the owner, slot and
 * generation, and doing nothing when that lookup fails. Settings that shape the motion pass
 * through a check that the tween has not started or been nested, while a few others can change at
 * any time. Common settings live in the record or slot, rarer ones in a side block taken only when
 * needed. Playback calls share one gate and run inside the owner's guard.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenStepper.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenRecord* Tween::Record() const { return owner_ ? owner_->Find(slot_, generation_) : nullptr; }

// A stale handle gives null silently; a locked or nested tween gives null with a warning naming
// the refused setter.
TweenRecord* Tween::Unlocked(const char* what) const {
    TweenRecord* r = Record();
    if (!r) return nullptr;
    if (r->Has(kFlagLocked) || r->Has(kFlagNested)) {
        Log::Warning("Tween: {} ignored, the tween has started or belongs to a sequence", what);
        return nullptr;
    }
    return r;
}

bool Tween::IsActive() const {
    TweenRecord* r = Record();
    // A killed tween can still have a record, so finding one is not enough.
    return r && !r->Has(kFlagKilled);
}

bool Tween::IsPlaying() const {
    TweenRecord* r = Record();
    return r && r->Has(kFlagPlaying) && !r->Has(kFlagKilled);
}

bool Tween::IsComplete() const {
    TweenRecord* r = Record();
    // Unlike the two queries above, this ignores the killed flag, so a completed tween reads as
    // complete for as long as its record can be found.
    return r && r->Has(kFlagCompleted);
}

float Tween::Duration() const {
    TweenRecord* r = Record();
    return r ? r->duration : 0;
}

float Tween::Elapsed() const {
    TweenRecord* r = Record();
    // Two finished loops of 1.5 s plus 0.4 s into the third give 3.4.
    return r ? float(owner_->SlotAt(slot_).completedLoops) * r->duration + r->elapsed : 0;
}

int Tween::CompletedLoops() const {
    // The record lookup comes first because it checks the generation; the slot index alone could
    // by now belong to another tween.
    return Record() ? owner_->SlotAt(slot_).completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (TweenRecord* r = Unlocked("SetEase")) {
        r->ease = ease;
        // The defaults need no side block.
        if (overshoot != easing::kDefaultOvershoot || period != 0 || owner_->FindSide(slot_)) {
            TweenSide& side = owner_->Side(slot_);
            side.overshoot = overshoot;
            side.period = period;
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Unlocked("SetLoops")) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -3 is stored as -1 and 5
        // stays 5.
        owner_->SlotAt(slot_).loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!Unlocked("SetDelay")) return *this;
    const float delay = std::max(0.f, seconds);
    owner_->SlotAt(slot_).delayLeft = delay;
    // A zero delay takes no side block, but one that already exists must be updated or it would
    // keep an earlier delay.
    if (delay > 0 || owner_->FindSide(slot_)) owner_->Side(slot_).delay = delay;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Unlocked("SetRelative")) r->Set(kFlagRelative, relative);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) {
        // A hot tween carries a copy, to know how to finish.
        owner_->Demote(slot_);
        r->Set(kFlagAutoKill, autoKill);
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independent) {
    if (TweenRecord* r = Unlocked("SetUpdate")) {
        r->updateType = type;
        r->Set(kFlagIndependent, independent);
    }
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (!Record()) return *this;
    // Allowed on a running tween, so it is demoted before its scale changes, as in SetAutoKill. A
    // scale of 1 is written only over an existing side block.
    owner_->Demote(slot_);
    if (scale != 1 || owner_->FindSide(slot_)) owner_->Side(slot_).timeScale = scale;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* r = Unlocked("SetSpeedBased")) r->Set(kFlagSpeedBased, speedBased);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* r = Unlocked("SetSnapping")) r->Set(kFlagSnapping, snapping);
    return *this;
}

// Goes by the record alone, so an id can be set after the start or on a nested tween. The flag
// records that an id was given, whatever its value.
Tween& Tween::SetId(int64_t id) {
    if (TweenRecord* r = Record()) {
        r->Set(kFlagHasId, true);
        owner_->Side(slot_).id = id;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    TweenRecord* r = Record();
    if (!r) return *this;
    // Only a tween that writes to its target is dropped when the target goes; others just match it.
    if (!r->WritesTarget()) {
        // Clearing the target needs a write only if a side block exists, since an earlier target
        // could be stored nowhere else.
        if (target || owner_->FindSide(slot_)) owner_->Side(slot_).target = Ref<Object>(target);
        return *this;
    }
    // A null target is one gone: the next step drops the tween instead of writing to nothing.
    r->target = Ref<Object>(target);
    return *this;
}

Tween& Tween::From(bool relative) {
    // Unlike the setters that only store a value, this acts at once, and therefore runs inside the
    // owner's guard.
    if (Unlocked("From")) owner_->Guarded([&] { TweenStepper::ApplyFrom(*owner_, slot_, relative); });
    return *this;
}

// All the On... methods end here, each with its own bit. There is no lock check, so callbacks can
// be set on a started tween; a stale handle drops the function.
Tween& Tween::SetCallback(uint8_t bit, std::function<void()> f) {
    if (Record()) owner_->SetCallback(slot_, TweenCallbackBit(bit), std::move(f));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> f) { return SetCallback(kOnStart, std::move(f)); }
Tween& Tween::OnPlay(std::function<void()> f) { return SetCallback(kOnPlay, std::move(f)); }
Tween& Tween::OnUpdate(std::function<void()> f) { return SetCallback(kOnUpdate, std::move(f)); }
Tween& Tween::OnStepComplete(std::function<void()> f) { return SetCallback(kOnStepComplete, std::move(f)); }
Tween& Tween::OnComplete(std::function<void()> f) { return SetCallback(kOnComplete, std::move(f)); }
Tween& Tween::OnKill(std::function<void()> f) { return SetCallback(kOnKill, std::move(f)); }
Tween& Tween::OnPause(std::function<void()> f) { return SetCallback(kOnPause, std::move(f)); }
Tween& Tween::OnRewind(std::function<void()> f) { return SetCallback(kOnRewind, std::move(f)); }

// A nested tween plays only as part of its sequence, so control calls on it do nothing.
template <class F>
void Tween::Control(F f) {
    // Refuses silently, where the locked setters log a warning. Every playback method below passes
    // through here, so each slot operation runs only for a live, unnested tween.
    TweenRecord* r = Record();
    if (!r || r->Has(kFlagKilled) || r->Has(kFlagNested)) return;
    owner_->Guarded(f);
}

void Tween::Pause() {
    Control([this] { owner_->PauseSlot(slot_); });
}
void Tween::Play() {
    Control([this] { owner_->PlaySlot(slot_); });
}
void Tween::Restart() {
    Control([this] { owner_->RestartSlot(slot_); });
}
void Tween::Complete() {
    Control([this] { owner_->CompleteSlot(slot_); });
}
void Tween::Kill(bool complete) {
    Control([this, complete] { owner_->KillSlot(slot_, complete); });
}

}  // namespace engine
