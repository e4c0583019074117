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

}  // namespace

Tweens::Tweens() : previous_(CurrentSlot()) { CurrentSlot() = this; }

Tweens::~Tweens() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Tweens* Tweens::Current() { return CurrentSlot(); }

void Tweens::SetCapacity(int tweens, int sequences) {
    const size_t n = size_t(std::max(0, tweens) + std::max(0, sequences));
    records_.Reserve(n);
    extras_.Reserve(n);
    setters_.Reserve(n);
    getters_.Reserve(n);
    setterSpills_.Reserve(n);
    getterSpills_.Reserve(n);
    callbacks_.Reserve(n);
    freeSlots_.reserve(n);
    listed_.reserve(n);
    active_.reserve(n);
    pending_.reserve(n);
    killQueue_.reserve(n);
}

int Tweens::ActiveCount() const {
    int count = 0;
    auto countIn = [&](const std::vector<Entry>& list) {
        for (const Entry& e : list) {
            const TweenRecord& r = records_[e.slot];
            if (r.generation == e.generation && r.Has(kFlagAlive) && !r.Has(kFlagKilled) && !r.Has(kFlagNested))
                ++count;
        }
    };
    countIn(active_);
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
        extras_.Reserve(slotCount_);
        setters_.Reserve(slotCount_);
        getters_.Reserve(slotCount_);
        setterSpills_.Reserve(slotCount_);
        getterSpills_.Reserve(slotCount_);
        callbacks_.Reserve(slotCount_);
        listed_.push_back(0);
    }
    TweenRecord& r = records_[slot];
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    listed_[slot] = generation;
    r.flags = kFlagAlive | kFlagPlaying | kFlagAutoKill | kFlagPlayPending;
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
    if (slot >= slotCount_) return nullptr;
    TweenRecord& r = records_[slot];
    return r.generation == generation && r.Has(kFlagAlive) ? &r : nullptr;
}

Tween Tweens::ToProperty(Object* target, TweenProperty property, TweenMode mode, glm::vec4 end, float duration) {
    if (!target) {
        Log::Warning("Tween: no target, nothing to animate");
        return {};
    }
    uint32_t slot = Allocate(property, mode, target, end, duration);
    return Tween(this, slot, records_[slot].generation);
}

Sequence Tweens::CreateSequence() {
    uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Sequence, nullptr, glm::vec4(0), 0);
    return Sequence(this, slot, records_[slot].generation);
}

Tween Tweens::Delay(float seconds) {
    uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Lerp, nullptr, glm::vec4(0), seconds);
    records_[slot].ease = Ease::Linear;
    return Tween(this, slot, records_[slot].generation);
}

TweenExtras* Tweens::ExtrasOf(const Tween& tween) {
    if (tween.owner_ != this || !Find(tween.slot_, tween.generation_)) return nullptr;
    return &extras_[tween.slot_];
}

void Tweens::Adopt(uint32_t slot) {
    records_[slot].Set(kFlagNested, true);
    // No generation of a list entry matches this one, so the entry goes at the next merge or sweep.
    listed_[slot] = records_[slot].generation + 1;
    auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Entry& e) { return e.slot == slot; });
    if (it != pending_.rend())
        pending_.erase(std::next(it).base());
    else
        needsSweep_ = true;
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

void Tweens::FireSet(uint32_t slot, TweenCallbackBit bit) { Invoke(CallbackOf(callbacks_[slot], bit)); }

void Tweens::SetCallback(uint32_t slot, TweenCallbackBit bit, std::function<void()> f) {
    TweenRecord& r = records_[slot];
    r.callbacks = f ? uint8_t(r.callbacks | bit) : uint8_t(r.callbacks & ~bit);
    if (f && bit == kOnKill && r.Has(kFlagKilled)) killCallbacksQueued_ = true;
    CallbackOf(callbacks_[slot], bit) = std::move(f);
}

void Tweens::KillSlot(uint32_t slot, bool complete) {
    if (complete) TweenStepper::Finish(*this, slot);
    MarkKilled(slot);
}

void Tweens::CompleteSlot(uint32_t slot) { TweenStepper::Finish(*this, slot); }

void Tweens::RestartSlot(uint32_t slot) {
    TweenStepper::Rewind(*this, slot);
    PlaySlot(slot);
}

void Tweens::PauseSlot(uint32_t slot) {
    TweenRecord& r = records_[slot];
    if (!r.Has(kFlagPlaying) || r.Has(kFlagKilled)) return;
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
    r.Set(kFlagKilled, true);
    r.Set(kFlagPlaying, false);
    if (r.callbacks & kOnKill) killCallbacksQueued_ = true;
    killQueue_.push_back(slot);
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
            for (size_t i = n; i-- > 0;) Fire(killQueue_[i], kOnKill);
        }
        for (size_t i = 0; i < n; ++i) Free(killQueue_[i]);
        killQueue_.erase(killQueue_.begin(), killQueue_.begin() + std::ptrdiff_t(n));
    }
    --depth_;
}

void Tweens::Free(uint32_t slot) {
    TweenRecord& r = records_[slot];
    if (!r.Has(kFlagAlive)) return;
    if (UsesExtras(r)) ClearExtras(slot);
    if (r.callbacks) ClearCallbacks(slot);
    setters_[slot].Reset(setterSpills_[slot]);
    getters_[slot].Reset(getterSpills_[slot]);
    ++r.generation;
    listed_[slot] = r.generation;
    r.flags = 0;
    r.callbacks = 0;
    r.target = nullptr;
    freeSlots_.push_back(slot);
    needsSweep_ = true;
}

bool Tweens::UsesExtras(const TweenRecord& r) {
    switch (r.mode) {
        case TweenMode::Shake:
        case TweenMode::Punch:
        case TweenMode::Text:
        case TweenMode::Sequence: return true;
        default: return r.Has(kFlagHasId);
    }
}

void Tweens::ClearCallbacks(uint32_t slot) { callbacks_[slot] = TweenCallbacks{}; }

void Tweens::ClearExtras(uint32_t slot) {
    TweenExtras& x = extras_[slot];
    for (const SequenceItem& item : x.items) {
        if (item.callback < 0 && Find(item.slot, item.generation)) Free(item.slot);
    }
    x.id = 0;
    x.points.clear();
    x.pointEnds.clear();
    x.text.clear();
    x.oldText.clear();
    x.items.clear();
    x.itemCallbacks.clear();
    x.lastTime = -1;
}

template <class Match, class Action>
int Tweens::ForEachMatch(Match match, Action action) {
    int count = 0;
    Guarded([&] {
        for (std::vector<Entry>* list : {&active_, &pending_}) {
            const size_t n = list->size();
            for (size_t i = 0; i < n; ++i) {
                const Entry e = (*list)[i];
                TweenRecord* r = Find(e.slot, e.generation);
                if (!r || r->Has(kFlagKilled) || r->Has(kFlagNested) || !match(*r, e.slot)) continue;
                action(e.slot);
                ++count;
            }
        }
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
        [&](const TweenRecord& r, uint32_t slot) { return r.Has(kFlagHasId) && extras_[slot].id == id; },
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
        if (listed_[e.slot] == e.generation) active_.push_back(e);
    }
    pending_.clear();
}

void Tweens::Sweep() {
    std::erase_if(active_, [&](const Entry& e) { return listed_[e.slot] != e.generation; });
    needsSweep_ = false;
}

void Tweens::Advance(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    ++depth_;
    MergePending();
    // Tweens made during this pass wait in pending_ for the next one.
    TweenStepper::StepAll(*this, type, deltaTime * timeScale_, unscaledDeltaTime * timeScale_);
    --depth_;
    if (depth_ == 0) FlushKills();
    if (needsSweep_) Sweep();
}

void Tweens::FixedStep() { Advance(UpdateType::Fixed, Time::FixedDeltaTime(), Time::FixedDeltaTime()); }
void Tweens::AfterUpdate() { Advance(UpdateType::Normal, Time::DeltaTime(), Time::RealDeltaTime()); }
void Tweens::AfterLateUpdate() { Advance(UpdateType::Late, Time::DeltaTime(), Time::RealDeltaTime()); }

}  // namespace engine
