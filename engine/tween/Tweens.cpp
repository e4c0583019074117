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

// Shakes, punches, text and sequences keep their paths, text and items in the extras.
bool ModeUsesExtras(TweenMode mode) {
    return mode == TweenMode::Shake || mode == TweenMode::Punch || mode == TweenMode::Text ||
           mode == TweenMode::Sequence;
}

}  // namespace

Tweens::Tweens() : previous_(CurrentSlot()) { CurrentSlot() = this; }

Tweens::~Tweens() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Tweens* Tweens::Current() { return CurrentSlot(); }

void Tweens::SetCapacity(int tweens, int sequences) {
    const size_t n = size_t(std::max(0, tweens) + std::max(0, sequences));
    records_.Reserve(n);
    extras_.ReserveSlots(n);
    setters_.Reserve(n);
    getters_.Reserve(n);
    setterSpills_.ReserveSlots(n);
    getterSpills_.ReserveSlots(n);
    callbacks_.ReserveSlots(n);
    freeSlots_.reserve(n);
    listed_.reserve(n);
    hotIndex_.reserve(n);
    active_.reserve(n);
    activeKeys_.reserve(n);
    generations_.reserve(n);
    sideData_.reserve(n);
    pending_.reserve(n);
    killQueue_.reserve(n);
}

size_t Tweens::PoolBytes() const {
    auto bytesOf = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return records_.Capacity() * (sizeof(TweenRecord) + sizeof(ValueSetter) + sizeof(ValueGetter)) +
           extras_.Bytes() + setterSpills_.Bytes() + getterSpills_.Bytes() + callbacks_.Bytes() +
           bytesOf(freeSlots_) + bytesOf(generations_) + bytesOf(sideData_) + bytesOf(listed_) + bytesOf(hotIndex_) +
           bytesOf(active_) + bytesOf(activeKeys_) + bytesOf(pending_) + bytesOf(killQueue_);
}

int Tweens::ActiveCount() const {
    int count = 0;
    auto countIn = [&](const auto& list) {
        for (const auto& e : list) {
            const TweenRecord& r = records_[e.slot];
            // A tween finished late is killed, whatever its record still says.
            const bool late = sideData_[e.slot] & kSideFinishedLate;
            if (generations_[e.slot] == e.generation && !late && !r.Has(kFlagKilled) && !r.Has(kFlagNested))
                ++count;
        }
    };
    countIn(activeKeys_);
    countIn(pending_);
    return count;
}

uint32_t Tweens::Allocate(TweenProperty property, TweenMode mode, Object* target, glm::vec4 end, float duration) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_++;
        records_.Reserve(slotCount_);
        extras_.ReserveSlots(slotCount_);
        setters_.Reserve(slotCount_);
        getters_.Reserve(slotCount_);
        setterSpills_.ReserveSlots(slotCount_);
        getterSpills_.ReserveSlots(slotCount_);
        callbacks_.ReserveSlots(slotCount_);
        listed_.push_back(0);
        hotIndex_.push_back(0);
        generations_.push_back(0);
        sideData_.push_back(0);
    }
    // Whatever the last tween in this slot left: free number tweens assign their own next.
    setters_[slot] = ValueSetter{};
    getters_[slot] = ValueGetter{};
    hotIndex_[slot] = kNotHot;
    TweenRecord& r = records_[slot];
    const uint32_t generation = generations_[slot];
    r = TweenRecord{};
    listed_[slot] = generation;
    if (ModeUsesExtras(mode)) sideData_[slot] = kSideExtras;
    r.flags = kFlagPlaying | kFlagAutoKill | kFlagPlayPending;
    if (target) {
        r.target = Ref<Object>(target);
        r.flags |= kFlagHasTarget;
    }
    r.property = property;
    r.mode = mode;
    r.end = end;
    r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0;
    if (mode == TweenMode::Sequence) r.ease = Ease::Linear;
    pending_.push_back({slot, generation});
    return slot;
}

TweenRecord* Tweens::Find(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_ || generations_[slot] != generation) return nullptr;
    if (sideData_[slot] & kSideFinishedLate) RecordLateFinish(slot);
    return &records_[slot];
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

Tween Tweens::Delay(float seconds) {
    uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Lerp, nullptr, glm::vec4(0), seconds);
    records_[slot].ease = Ease::Linear;
    return Tween(this, slot, generations_[slot]);
}

TweenExtras* Tweens::ExtrasOf(const Tween& tween) {
    if (tween.owner_ != this || !Find(tween.slot_, tween.generation_)) return nullptr;
    return &Extras(tween.slot_);
}

void Tweens::Adopt(uint32_t slot) {
    records_[slot].Set(kFlagNested, true);
    // No generation of a list entry matches this one, so the entry goes at the next merge or sweep.
    listed_[slot] = generations_[slot] + 1;
    auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Entry& e) { return e.slot == slot; });
    if (it != pending_.rend())
        pending_.erase(std::next(it).base());
    else
        needsSweep_ = true;
}

bool Tweens::CanRunHot(uint32_t slot) const {
    constexpr uint16_t kMask = kFlagPlaying | kFlagStarted | kFlagKilled | kFlagNested | kFlagCompleted |
                               kFlagPlayPending | kFlagSnapping;
    const TweenRecord& r = records_[slot];
    if ((r.flags & kMask) != (kFlagPlaying | kFlagStarted)) return false;
    if (r.callbacks != 0 || r.delayLeft > 0 || r.timeScale != 1 || !(r.duration > 0)) return false;
    if (r.mode != TweenMode::Lerp || (r.property == TweenProperty::Free && !setters_[slot])) return false;
    // Incremental loops after the first add the loops done, which the entry has no room for.
    return r.loopType != LoopType::Incremental || r.completedLoops == 0;
}

void Tweens::Promote(size_t index) {
    ActiveTween& e = active_[index];
    const uint32_t slot = activeKeys_[index].slot;
    const TweenRecord& r = records_[slot];
    e.elapsed = r.elapsed;
    e.duration = r.duration;
    e.start = r.start.x;
    e.change = r.end.x - r.start.x;
    e.setter = setters_[slot];
    e.slot = slot;
    e.backward = r.loopType == LoopType::Yoyo && (r.completedLoops & 1);
    e.independent = r.Has(kFlagIndependent);
    e.lastLoop = !r.Endless() && r.completedLoops + 1 >= r.loops;
    e.autoKill = r.Has(kFlagAutoKill);
    e.updateType = r.updateType;
    e.ease = r.ease;
    // Only x moves on a free number: writing (x, 0, 0, 0) is then exactly what the full step writes.
    e.onTarget = r.property != TweenProperty::Free;
    e.wide = e.onTarget || r.start.y != 0 || r.start.z != 0 || r.start.w != 0 ||
             r.end.y != 0 || r.end.z != 0 || r.end.w != 0;
    e.hot = true;
    hotIndex_[slot] = uint32_t(index);
}

void Tweens::Demote(uint32_t slot) {
    const uint32_t index = hotIndex_[slot];
    if (index == kNotHot) return;
    ActiveTween& e = active_[index];
    records_[slot].elapsed = e.elapsed;
    e.hot = false;
    hotIndex_[slot] = kNotHot;
}

void Tweens::FinishOnRecord(uint32_t slot) {
    TweenRecord& r = records_[slot];
    hotIndex_[slot] = kNotHot;
    r.completedLoops = r.loops;
    r.elapsed = 0;
    r.Set(kFlagCompleted, true);
    r.Set(kFlagPlaying, false);
    if (!r.Has(kFlagAutoKill) || r.Has(kFlagKilled)) return;
    r.Set(kFlagKilled, true);
    killQueue_.push_back({slot, generations_[slot]});
}

void Tweens::RecordLateFinish(uint32_t slot) {
    sideData_[slot] &= uint8_t(~kSideFinishedLate);
    active_[hotIndex_[slot]].hot = false;
    FinishOnRecord(slot);
}

void Tweens::SyncElapsed(uint32_t slot) {
    if (hotIndex_[slot] != kNotHot) records_[slot].elapsed = active_[hotIndex_[slot]].elapsed;
}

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

void Tweens::FireSet(uint32_t slot, TweenCallbackBit bit) { Invoke(CallbackOf(callbacks_.Get(slot), bit)); }

void Tweens::SetCallback(uint32_t slot, TweenCallbackBit bit, std::function<void()> f) {
    Demote(slot);
    TweenRecord& r = records_[slot];
    r.callbacks = f ? uint8_t(r.callbacks | bit) : uint8_t(r.callbacks & ~bit);
    if (f) sideData_[slot] |= kSideCallbacks;
    if (f && bit == kOnKill && r.Has(kFlagKilled)) killCallbacksQueued_ = true;
    // Clearing a callback a tween never had takes no block.
    if (!f && !callbacks_.Find(slot)) return;
    CallbackOf(callbacks_.Get(slot), bit) = std::move(f);
}

void Tweens::KillSlot(uint32_t slot, bool complete) {
    Demote(slot);
    if (complete) TweenStepper::Finish(*this, slot);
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
    TweenRecord& r = records_[slot];
    if (!r.Has(kFlagPlaying) || r.Has(kFlagKilled)) return;
    Demote(slot);
    r.Set(kFlagPlaying, false);
    Fire(slot, kOnPause);
}

void Tweens::PlaySlot(uint32_t slot) {
    TweenRecord& r = records_[slot];
    if (r.Has(kFlagPlaying) || r.Has(kFlagKilled) || r.Has(kFlagCompleted)) return;
    r.Set(kFlagPlaying, true);
    r.Set(kFlagPlayPending, false);
    Fire(slot, kOnPlay);
}

void Tweens::MarkKilled(uint32_t slot) {
    TweenRecord& r = records_[slot];
    if (r.Has(kFlagKilled)) return;
    Demote(slot);
    r.Set(kFlagKilled, true);
    r.Set(kFlagPlaying, false);
    if (r.callbacks & kOnKill) killCallbacksQueued_ = true;
    killQueue_.push_back({slot, generations_[slot]});
    if (depth_ == 0) FlushKills();
}

void Tweens::FlushKills() {
    ++depth_;
    while (!killQueue_.empty()) {
        // Several kills run their on-kill in reverse order; kills made by those callbacks follow.
        const size_t n = killQueue_.size();
        // Most kills have no on-kill: then the queue is not walked twice.
        if (killCallbacksQueued_) {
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
    if (side & ~kSideFinishedLate)
        ClearSideData(slot);
    else if (side)
        sideData_[slot] = 0;
    ++generations_[slot];
    freeSlots_.push_back(slot);
}

void Tweens::Free(uint32_t slot, uint32_t generation) {
    // Killed tweens and nested ones are never hot, so there is no entry to hand back.
    if (generations_[slot] != generation) return;
    Release(slot, sideData_[slot]);
    // Its list entries go at the next sweep.
    listed_[slot] = generations_[slot];
    needsSweep_ = true;
}

void Tweens::ClearSideData(uint32_t slot) {
    const uint8_t side = sideData_[slot];
    sideData_[slot] = 0;
    if (side & kSideExtras) ClearExtras(slot);
    if (side & kSideCallbacks) {
        if (TweenCallbacks* callbacks = callbacks_.Find(slot)) *callbacks = TweenCallbacks{};
        callbacks_.Release(slot);
    }
    if (side & kSideSpills) {
        if (setters_[slot].Spilled()) setters_[slot].Reset(setterSpills_.Get(slot));
        if (getters_[slot].Spilled()) getters_[slot].Reset(getterSpills_.Get(slot));
        setterSpills_.Release(slot);
        getterSpills_.Release(slot);
    }
}

void Tweens::ClearExtras(uint32_t slot) {
    TweenExtras* found = extras_.Find(slot);
    if (!found) return;
    TweenExtras& x = *found;
    for (const SequenceItem& item : x.items) {
        if (item.callback < 0) Free(item.slot, item.generation);
    }
    x.id = 0;
    x.points.clear();
    x.pointEnds.clear();
    x.text.clear();
    x.oldText.clear();
    x.items.clear();
    x.itemCallbacks.clear();
    x.lastTime = -1;
    extras_.Release(slot);
}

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
        // By index: an action's callbacks may add tweens to pending_.
        for (size_t i = 0, n = activeKeys_.size(); i < n; ++i) visit(activeKeys_[i].slot, activeKeys_[i].generation);
        for (size_t i = 0, n = pending_.size(); i < n; ++i) visit(pending_[i].slot, pending_[i].generation);
    });
    return count;
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord& r, uint32_t) { return r.target.Get() == target; },
                        [&](uint32_t slot) { KillSlot(slot, complete); });
}

int Tweens::KillById(int64_t id, bool complete) {
    return ForEachMatch(
        [&](const TweenRecord& r, uint32_t slot) { return r.Has(kFlagHasId) && extras_.Get(slot).id == id; },
        [&](uint32_t slot) { KillSlot(slot, complete); });
}

int Tweens::Pause(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord& r, uint32_t) { return r.target.Get() == target; },
                        [&](uint32_t slot) { PauseSlot(slot); });
}

int Tweens::Play(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord& r, uint32_t) { return r.target.Get() == target; },
                        [&](uint32_t slot) { PlaySlot(slot); });
}

int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    return ForEachMatch([&](const TweenRecord& r, uint32_t) { return r.target.Get() == target; },
                        [&](uint32_t slot) { CompleteSlot(slot); });
}

int Tweens::KillAll(bool complete) {
    return ForEachMatch([](const TweenRecord&, uint32_t) { return true; },
                        [&](uint32_t slot) { KillSlot(slot, complete); });
}

void Tweens::MergePending() {
    for (const Entry& e : pending_) {
        if (listed_[e.slot] != e.generation) continue;
        active_.emplace_back();
        activeKeys_.push_back(e);
    }
    pending_.clear();
}

void Tweens::Sweep() {
    // Stable, so creation order holds; hot entries that move take their index along.
    size_t kept = 0;
    for (size_t i = 0, n = activeKeys_.size(); i < n; ++i) {
        const Entry key = activeKeys_[i];
        // A tween finished late is still listed: its mark and generation tell, without listed_.
        const uint8_t side = sideData_[key.slot];
        if ((side & kSideFinishedLate) && generations_[key.slot] == key.generation) {
            // Freeing waits while a callback is under way; until then it is an ordinary killed tween.
            if (depth_ == 0) {
                Release(key.slot, side);
                continue;
            }
            RecordLateFinish(key.slot);
        }
        if (listed_[key.slot] != key.generation) continue;
        if (kept != i) {
            activeKeys_[kept] = key;
            active_[kept] = active_[i];
            if (active_[kept].hot) hotIndex_[key.slot] = uint32_t(kept);
        }
        ++kept;
    }
    active_.resize(kept);
    activeKeys_.resize(kept);
    needsSweep_ = false;
}

void Tweens::Advance(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    if (advancing_) {
        Log::Warning("Tween: an advance asked for while tweens advance is ignored");
        return;
    }
    advancing_ = true;
    ++depth_;
    MergePending();
    // Tweens made during this pass wait in pending_ for the next one.
    TweenStepper::StepAll(*this, type, deltaTime * timeScale_, unscaledDeltaTime * timeScale_);
    --depth_;
    if (depth_ == 0) FlushKills();
    if (needsSweep_) Sweep();
    advancing_ = false;
}

void Tweens::FixedStep() { Advance(UpdateType::Fixed, Time::FixedDeltaTime(), Time::FixedDeltaTime()); }
void Tweens::AfterUpdate() { Advance(UpdateType::Normal, Time::DeltaTime(), Time::RealDeltaTime()); }
void Tweens::AfterLateUpdate() { Advance(UpdateType::Late, Time::DeltaTime(), Time::RealDeltaTime()); }

}  // namespace engine
