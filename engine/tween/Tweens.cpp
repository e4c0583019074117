/*
 * Owns the pools that tweens live in and their life from creation to release. A slot is a tween's
 * stable number, guarded by a generation; its record sits in a dense list kept in creation order,
 * and recordOf_ leads from one to the other. A kill marks the tween and queues it; FlushKills runs
 * the on-kill callbacks and frees the slots, and Sweep later closes the gaps in the list. Advance
 * runs these steps in order for one update type and leaves the movement itself to TweenStepper.
 * Pausing, killing, completing and restarting first call Demote, which takes the record off the
 * hot walk.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenStepper.h"

namespace engine {
namespace {

Tweens*& CurrentSlot() {
    static Tweens* current = nullptr;
    return current;
}

// Takes exactly one bit. A combined mask matches no case and falls through to onStart.
std::function<void()>& CallbackOf(TweenCallbacks& c, TweenCallbackBit bit) {
    switch (bit) {
        case kOnStart: return c.onStart;
        case kOnPlay: return c.onPlay;
        case kOnUpdate: return c.onUpdate;
        case kOnStepComplete: return c.onStepComplete;
        case kOnComplete: return c.onComplete;
        case kOnKill: return c.onKill;
        case kOnPause: return c.onPause;
        case kOnRewind: return c.onRewind;
    }
    return c.onStart;
}

}  // namespace

// Remembers the instance that was current before, so destroying the newest one hands the role
// back.
Tweens::Tweens() : previous_(CurrentSlot()) { CurrentSlot() = this; }

Tweens::~Tweens() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Tweens* Tweens::Current() { return CurrentSlot(); }

// Tweens and sequences share the same pools, so the two counts are added; a negative one counts as
// 0. SetCapacity(200, 50) makes room for 250.
void Tweens::SetCapacity(int tweens, int sequences) {
    const size_t n = size_t(std::max(0, tweens) + std::max(0, sequences));
    records_.Reserve(n);
    keys_.reserve(n);
    recordOf_.reserve(n);
    slots_.Reserve(n);
    sides_.ReserveSlots(n);
    generations_.reserve(n);
    sideData_.reserve(n);
    killQueue_.reserve(n);
}

size_t Tweens::PoolBytes() const {
    // sizeof does not evaluate v[0], so an empty vector is no problem.
    auto bytesOf = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return records_.Capacity() * sizeof(TweenRecord) + slots_.Capacity() * sizeof(TweenSlot) + sides_.Bytes() +
           bytesOf(keys_) + bytesOf(recordOf_) + bytesOf(generations_) + bytesOf(sideData_) + bytesOf(killQueue_);
}

// Counts paused tweens too. The generation test skips entries whose slot was freed but not yet
// swept, and a nested tween is represented by its sequence.
int Tweens::ActiveCount() const {
    int count = 0;
    for (size_t i = 0, n = keys_.size(); i < n; ++i) {
        const Entry& e = keys_[i];
        const TweenRecord& r = records_[i];
        if (generations_[e.slot] == e.generation && !r.Has(kFlagKilled) && !r.Has(kFlagNested)) ++count;
    }
    return count;
}

// Takes a slot from the free list or makes a new one, but always appends the record at the end. A
// reused low slot therefore still comes last in creation order, while its old entry, with the
// older generation, may remain in the list until Sweep.
uint32_t Tweens::Allocate(TweenProperty property, TweenMode mode, Object* target, glm::vec4 end, float duration) {
    uint32_t slot;
    if (freeHead_ != kNoSlot) {
        slot = freeHead_;
        // While a slot is free, its recordOf_ entry holds the next free slot instead of a record
        // index.
        freeHead_ = recordOf_[slot];
    } else {
        // The per-slot arrays grow together, so any slot below slotCount_ can index each of them.
        slot = slotCount_++;
        slots_.Reserve(slotCount_);
        sides_.ReserveSlots(slotCount_);
        recordOf_.push_back(0);
        generations_.push_back(0);
        sideData_.push_back(0);
    }
    const uint32_t generation = generations_[slot];
    const uint32_t index = uint32_t(keys_.size());
    records_.Reserve(index + 1);
    keys_.push_back({slot, generation});
    recordOf_[slot] = index;
    // Field by field: a whole default record copied in would be written twice, once on the stack.
    TweenSlot& c = slots_[slot];
    c.getter = TweenGetter{};
    c.loops = 1;
    c.completedLoops = 0;
    c.delayLeft = 0;
    c.callbacks = 0;
    TweenRecord& r = records_[index];
    r.flags = kFlagPlaying | kFlagAutoKill | kFlagPlayPending;
    // A record starts with either a target or a setter, and kFlagHasTarget tells which. Placement
    // new begins that member afresh, whatever an earlier tween left in this memory.
    if (target) {
        ::new (static_cast<void*>(&r.target)) Ref<Object>(target);
        r.flags |= kFlagHasTarget;
    } else {
        ::new (static_cast<void*>(&r.setter)) TweenSetter();
    }
    r.start = glm::vec4(0);
    r.end = end;
    r.elapsed = 0;
    // Negative, infinite and NaN durations all become 0.
    r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0;
    r.walk = 0;
    r.ease = mode == TweenMode::Sequence ? Ease::Linear : Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.updateType = UpdateType::Normal;
    r.property = property;
    r.mode = mode;
    return slot;
}

// The range test comes first because generations_ is indexed by the slot. A late finish is
// recorded before the tween is handed out, so callers see its final loop count. Hold on to the
// slot rather than the pointer, since Sweep moves records.
TweenRecord* Tweens::Find(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_ || generations_[slot] != generation) return nullptr;
    if (sideData_[slot] & kSideFinishedLate) RecordLateFinish(slot);
    return &RecordAt(slot);
}

Tween Tweens::ToProperty(Object* target, TweenProperty property, TweenMode mode, glm::vec4 end, float duration) {
    if (!target) {
        Log::Warning("Tween: no target, nothing to animate");
        return {};
    }
    uint32_t slot = Allocate(property, mode, target, end, duration);
    return Tween(this, slot, generations_[slot]);
}

Sequence Tweens::CreateSequence() {
    uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Sequence, nullptr, glm::vec4(0), 0);
    return Sequence(this, slot, generations_[slot]);
}

// Nothing is written: the tween has neither target nor setter and only lets its duration pass.
Tween Tweens::Delay(float seconds) {
    uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Lerp, nullptr, glm::vec4(0), seconds);
    RecordAt(slot).ease = Ease::Linear;
    return Tween(this, slot, generations_[slot]);
}

TweenExtras* Tweens::ExtrasOf(const Tween& tween) {
    // A slot and generation mean something only within their own pool; another instance may have
    // the same pair in use.
    if (tween.owner_ != this || !Find(tween.slot_, tween.generation_)) return nullptr;
    return &Extras(tween.slot_);
}

// Most settings live in a side block that a tween may not have. This getter and the three below
// then return the default without creating a block, and those defaults must agree with the values
// ClearSide resets a block to.
float Tweens::DelayOf(uint32_t slot) const {
    const TweenSide* side = FindSide(slot);
    return side ? side->delay : 0;
}

float Tweens::TimeScaleOf(uint32_t slot) const {
    const TweenSide* side = FindSide(slot);
    return side ? side->timeScale : 1;
}

float Tweens::OvershootOf(uint32_t slot) const {
    const TweenSide* side = FindSide(slot);
    return side ? side->overshoot : easing::kDefaultOvershoot;
}

float Tweens::PeriodOf(uint32_t slot) const {
    const TweenSide* side = FindSide(slot);
    return side ? side->period : 0;
}

// A tween that writes its target keeps it in the record. For others the side block may name one,
// which lets Kill, Pause and the like find them by object.
Object* Tweens::TargetOf(uint32_t slot) {
    const TweenRecord& r = RecordAt(slot);
    if (r.WritesTarget()) return r.target.Get();
    const TweenSide* side = FindSide(slot);
    return side ? side->target.Get() : nullptr;
}

void Tweens::Adopt(uint32_t slot) {
    // Its list entry stays, skipped by every pass, until the sequence frees it.
    RecordAt(slot).Set(kFlagNested, true);
}

// A hot record is advanced from the record alone, so whatever needs the slot or the side block
// rules it out: callbacks, a delay still running, a time scale other than 1.
bool Tweens::CanRunHot(uint32_t slot) const {
    constexpr uint16_t kMask = kFlagPlaying | kFlagStarted | kFlagKilled | kFlagNested | kFlagCompleted |
                               kFlagPlayPending | kFlagSnapping;
    const TweenRecord& r = records_[recordOf_[slot]];
    const TweenSlot& c = slots_[slot];
    // Playing and started must be set and the other five flags of the mask clear; one comparison
    // checks all seven.
    if ((r.flags & kMask) != (kFlagPlaying | kFlagStarted)) return false;
    if (c.callbacks != 0 || c.delayLeft > 0 || !(r.duration > 0) || TimeScaleOf(slot) != 1) return false;
    if (r.mode != TweenMode::Lerp || (!r.WritesTarget() && !r.setter)) return false;
    // Incremental loops after the first add the loops done, which the walk has no room for.
    return r.loopType != LoopType::Incremental || c.completedLoops == 0;
}

// Packs what the hot walk needs into one byte. Takes an index into the list, not a slot. With
// Yoyo, 4 loops and 3 completed, 3 is odd, so the loop runs backward, and 3 + 1 >= 4 makes it the
// last.
void Tweens::Promote(size_t index) {
    TweenRecord& r = records_[index];
    const TweenSlot& c = slots_[keys_[index].slot];
    uint8_t walk = uint8_t(kWalkHot | int(r.updateType) << kWalkTypeShift);
    if (r.loopType == LoopType::Yoyo && (c.completedLoops & 1)) walk |= kWalkBackward;
    if (!c.Endless() && c.completedLoops + 1 >= c.loops) walk |= kWalkLastLoop;
    if (r.Has(kFlagIndependent)) walk |= kWalkIndependent;
    if (!r.WritesTarget()) walk |= kWalkSetter;
    if (r.ease != Ease::OutQuad) walk |= kWalkCurved;
    r.walk = walk;
}

// Does not raise killCallbacksQueued_, so it suits only a tween without an on-kill callback, as
// CanRunHot requires. Without auto-kill the tween stays, completed and no longer playing.
void Tweens::FinishOnRecord(uint32_t slot) {
    TweenRecord& r = RecordAt(slot);
    TweenSlot& c = slots_[slot];
    r.walk = 0;
    c.completedLoops = c.loops;
    r.elapsed = 0;
    r.Set(kFlagCompleted, true);
    r.Set(kFlagPlaying, false);
    if (!r.Has(kFlagAutoKill) || r.Has(kFlagKilled)) return;
    r.Set(kFlagKilled, true);
    killQueue_.push_back({slot, generations_[slot]});
}

// Hands the release from Sweep to the kill queue: with the bit cleared Sweep keeps the entry, and
// FlushKills frees the slot.
void Tweens::RecordLateFinish(uint32_t slot) {
    sideData_[slot] &= uint8_t(~kSideFinishedLate);
    slots_[slot].completedLoops = slots_[slot].loops;
    killQueue_.push_back({slot, generations_[slot]});
}

// Exceptions stop here. One that escaped into Advance or FlushKills would skip the lines that
// restore depth_ and advancing_, and later advances would be refused.
void Tweens::Invoke(const std::function<void()>& f) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Tween: a callback threw: {}", e.what());
    } catch (...) {
        Log::Error("Tween: a callback threw");
    }
}

void Tweens::FireSet(uint32_t slot, TweenCallbackBit bit) { Invoke(CallbackOf(Side(slot).callbacks, bit)); }

void Tweens::SetCallback(uint32_t slot, TweenCallbackBit bit, std::function<void()> f) {
    Demote(slot);
    TweenSlot& c = slots_[slot];
    c.callbacks = f ? uint8_t(c.callbacks | bit) : uint8_t(c.callbacks & ~bit);
    // A killed tween waiting in the queue can still be given an on-kill; without this flag
    // FlushKills would skip its callback loop.
    if (f && bit == kOnKill && RecordAt(slot).Has(kFlagKilled)) killCallbacksQueued_ = true;
    // Clearing a callback a tween never had takes no block.
    if (!f && !FindSide(slot)) return;
    CallbackOf(Side(slot).callbacks, bit) = std::move(f);
}

void Tweens::KillSlot(uint32_t slot, bool complete) {
    Demote(slot);
    if (complete) TweenStepper::Finish(*this, slot);
    // If finishing has already killed the tween, this does nothing more.
    MarkKilled(slot);
}

void Tweens::CompleteSlot(uint32_t slot) {
    Demote(slot);
    TweenStepper::Finish(*this, slot);
}

void Tweens::RestartSlot(uint32_t slot) {
    Demote(slot);
    TweenStepper::Rewind(*this, slot);
    PlaySlot(slot);
}

void Tweens::PauseSlot(uint32_t slot) {
    TweenRecord& r = RecordAt(slot);
    if (!r.Has(kFlagPlaying) || r.Has(kFlagKilled)) return;
    Demote(slot);
    r.Set(kFlagPlaying, false);
    Fire(slot, kOnPause);
}

void Tweens::PlaySlot(uint32_t slot) {
    TweenRecord& r = RecordAt(slot);
    if (r.Has(kFlagPlaying) || r.Has(kFlagKilled) || r.Has(kFlagCompleted)) return;
    r.Set(kFlagPlaying, true);
    // On-play fires right below, so it is no longer pending; while this flag is set, CanRunHot
    // also turns the tween down.
    r.Set(kFlagPlayPending, false);
    Fire(slot, kOnPlay);
}

// The killed flag makes a second kill a no-op, so a tween is queued here once. At depth 0 the slot
// is freed before this returns; deeper down it stays valid until the outermost level flushes.
void Tweens::MarkKilled(uint32_t slot) {
    TweenRecord& r = RecordAt(slot);
    if (r.Has(kFlagKilled)) return;
    Demote(slot);
    r.Set(kFlagKilled, true);
    r.Set(kFlagPlaying, false);
    if (slots_[slot].callbacks & kOnKill) killCallbacksQueued_ = true;
    killQueue_.push_back({slot, generations_[slot]});
    if (depth_ == 0) FlushKills();
}

void Tweens::FlushKills() {
    // Raised so that a kill made by an on-kill callback only joins the queue instead of starting a
    // flush inside this one. With A, B, C queued, the callbacks run C, B, A; a D killed by B's
    // callback waits for the next round.
    ++depth_;
    while (!killQueue_.empty()) {
        // Several kills run their on-kill in reverse order; kills made by those callbacks follow.
        const size_t n = killQueue_.size();
        // Most kills have no on-kill: then the queue is not walked twice.
        if (killCallbacksQueued_) {
            // Lowered before the callbacks run, so a kill they make can raise it again for the
            // next round.
            killCallbacksQueued_ = false;
            for (size_t i = n; i-- > 0;) Fire(killQueue_[i].slot, kOnKill);
        }
        for (size_t i = 0; i < n; ++i) Free(killQueue_[i].slot, killQueue_[i].generation);
        killQueue_.erase(killQueue_.begin(), killQueue_.begin() + std::ptrdiff_t(n));
    }
    --depth_;
}

// Inline: the sweep frees many at once, and a call each shows in a frame that frees thousands.
[[gnu::always_inline]] inline void Tweens::Release(uint32_t slot, uint8_t side) {
    if (side & kSideBlock)
        ClearSide(slot);
    else if (side)
        sideData_[slot] = 0;
    // Its record is off the walk already: killing, finishing and nesting take it off.
    ++generations_[slot];
    // The record index is lost here, so nothing may look up the slot's record afterwards. The
    // raised generation has already made old handles, list entries and queue entries stale.
    recordOf_[slot] = freeHead_;
    freeHead_ = slot;
}

void Tweens::Free(uint32_t slot, uint32_t generation) {
    // A slot already freed, and perhaps reused, has another generation, so a second request for
    // the same tween does nothing.
    if (generations_[slot] != generation) return;
    Release(slot, sideData_[slot]);
    needsSweep_ = true;
}

// Returns the block with its defaults restored, since a later tween may receive it. Replacing the
// callbacks also destroys whatever their closures captured.
void Tweens::ClearSide(uint32_t slot) {
    sideData_[slot] = 0;
    TweenSide* found = sides_.Find(slot);
    if (!found) return;
    TweenSide& side = *found;
    TweenExtras& x = side.extras;
    for (const SequenceItem& item : x.items) {
        // A negative callback marks an item that is a tween. Freeing it clears its own side block
        // in turn, so nested sequences are released all the way down.
        if (item.callback < 0) Free(item.slot, item.generation);
    }
    side.delay = 0;
    side.timeScale = 1;
    side.overshoot = easing::kDefaultOvershoot;
    side.period = 0;
    side.id = 0;
    side.target = nullptr;
    side.callbacks = TweenCallbacks{};
    side.setterSpill = nullptr;
    side.getterSpill = nullptr;
    x.points.clear();
    x.pointEnds.clear();
    x.text.clear();
    x.oldText.clear();
    x.items.clear();
    x.itemCallbacks.clear();
    x.lastTime = -1;
    sides_.Release(slot);
}

// Counts the tweens that match, not those the action changed: pausing a target with three tweens,
// one already paused, returns 3. Slot and generation are passed by value and looked up anew for
// each entry, because an action's callbacks may grow the list or kill tweens further on.
template <class Match, class Action>
int Tweens::ForEachMatch(Match match, Action action) {
    int count = 0;
    Guarded([&] {
        auto visit = [&](uint32_t slot, uint32_t generation) {
            TweenRecord* r = Find(slot, generation);
            if (!r || r->Has(kFlagKilled) || r->Has(kFlagNested) || !match(*r, slot)) return;
            action(slot);
            ++count;
        };
        // By index, up to the tweens there are now: an action's callbacks may add more.
        for (size_t i = 0, n = keys_.size(); i < n; ++i) visit(keys_[i].slot, keys_[i].generation);
    });
    return count;
}

int Tweens::Kill(const Object* target, bool complete) {
    // TargetOf gives null for tweens without a target, so a null argument would otherwise match
    // all of them.
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord&, uint32_t slot) { return TargetOf(slot) == target; },
                        [&](uint32_t slot) { KillSlot(slot, complete); });
}

int Tweens::KillById(int64_t id, bool complete) {
    return ForEachMatch(
        [&](const TweenRecord& r, uint32_t slot) { return r.Has(kFlagHasId) && Side(slot).id == id; },
        [&](uint32_t slot) { KillSlot(slot, complete); });
}

int Tweens::Pause(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord&, uint32_t slot) { return TargetOf(slot) == target; },
                        [&](uint32_t slot) { PauseSlot(slot); });
}

int Tweens::Play(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord&, uint32_t slot) { return TargetOf(slot) == target; },
                        [&](uint32_t slot) { PlaySlot(slot); });
}

int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord&, uint32_t slot) { return TargetOf(slot) == target; },
                        [&](uint32_t slot) { CompleteSlot(slot); });
}

int Tweens::KillAll(bool complete) {
    return ForEachMatch([](const TweenRecord&, uint32_t) { return true; },
                        [&](uint32_t slot) { KillSlot(slot, complete); });
}

void Tweens::Sweep() {
    // Stable, so creation order holds; a record that moves tells its slot where it went.
    size_t kept = 0;
    for (size_t i = 0, n = keys_.size(); i < n; ++i) {
        const Entry key = keys_[i];
        // The slot may already belong to a later entry, so recordOf_ is left alone for a stale
        // one.
        if (generations_[key.slot] != key.generation) continue;
        const uint8_t side = sideData_[key.slot];
        // A late finish that nobody looked up never reached the kill queue, so its slot is
        // released here.
        if (side & kSideFinishedLate) {
            Release(key.slot, side);
            continue;
        }
        // With the middle one of three entries freed, the third moves from index 2 to 1 and its
        // slot's recordOf_ becomes 1.
        if (kept != i) {
            keys_[kept] = key;
            records_[kept] = records_[i];
            recordOf_[key.slot] = uint32_t(kept);
        }
        ++kept;
    }
    // Only the keys shrink; the records beyond them are leftovers that Allocate overwrites.
    keys_.resize(kept);
    needsSweep_ = false;
}

void Tweens::Advance(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    if (advancing_) {
        Log::Warning("Tween: an advance asked for while tweens advance is ignored");
        return;
    }
    advancing_ = true;
    // Keeps kills made during the pass in the queue, so no slot is freed while the list is being
    // walked.
    ++depth_;
    // Tweens made during this pass go after the ones it walks and wait for the next.
    TweenStepper::StepAll(*this, type, deltaTime * timeScale_, unscaledDeltaTime * timeScale_);
    --depth_;
    if (depth_ == 0) {
        FlushKills();
        // Records move only when no caller up the stack may hold one.
        if (needsSweep_) Sweep();
    }
    // Cleared only after the flush, so an on-kill callback cannot start another advance either.
    advancing_ = false;
}

// Both deltas are the fixed one, so a tween that ignores the game's time scale moves by the same
// step here as any other.
void Tweens::FixedStep() { Advance(UpdateType::Fixed, Time::FixedDeltaTime(), Time::FixedDeltaTime()); }
void Tweens::AfterUpdate() { Advance(UpdateType::Normal, Time::DeltaTime(), Time::RealDeltaTime()); }
void Tweens::AfterLateUpdate() { Advance(UpdateType::Late, Time::DeltaTime(), Time::RealDeltaTime()); }

}  // namespace engine
