#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/tween/ActiveTween.h"
#include "engine/tween/SlotBlocks.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/StableArray.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// The tween manager: owns every tween and sequence and advances them, normal ones after Update
// (scaled time unless independent), late ones after LateUpdate, fixed ones in each fixed step, each
// group in creation order. A tween made during a pass first advances in the next pass. Tweens live
// in a pool of slots, so once warm, starting one allocates nothing and no frame allocates.
class Tweens : public EngineSystem {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The most recently created manager that is still alive, or null.
    static Tweens* Current();

    // Makes room for this many tweens and sequences at once without growing.
    void SetCapacity(int tweens, int sequences);
    // Multiplies every tween's delta time (default 1).
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TimeScale() const { return timeScale_; }
    // Top-level tweens and sequences alive now.
    int ActiveCount() const;
    // Tweens (and sequences) the pool holds room for, and the bytes the pool takes for them: every
    // per-tween array, list and side block it keeps.
    size_t Capacity() const { return records_.Capacity(); }
    size_t PoolBytes() const;

    // Free number tweens: getter() -> T reads the value, setter(T) writes it, end is the value
    // reached after duration seconds.
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, float end, float duration) {
        return ToValue<float>(std::move(getter), std::move(setter), glm::vec4(end, 0, 0, 0), duration);
    }
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, glm::vec2 end, float duration) {
        return ToValue<glm::vec2>(std::move(getter), std::move(setter), glm::vec4(end, 0, 0), duration);
    }
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, glm::vec3 end, float duration) {
        return ToValue<glm::vec3>(std::move(getter), std::move(setter), glm::vec4(end, 0), duration);
    }
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, Color end, float duration) {
        return ToValue<Color>(std::move(getter), std::move(setter), glm::vec4(end.r, end.g, end.b, end.a), duration);
    }
    // A tween of a target's property (see TweenShortcuts.h for the typed front).
    Tween ToProperty(Object* target, TweenProperty property, TweenMode mode, glm::vec4 end, float duration);
    // An empty sequence (ease Linear).
    Sequence CreateSequence();
    // A tween that only waits, for callbacks and sequences.
    Tween Delay(float seconds);

    // By target or id: only top-level tweens match. Each returns how many tweens it touched.
    int Kill(const Object* target, bool complete = false);
    int KillById(int64_t id, bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Complete(const Object* target);
    int KillAll(bool complete = false);

    // Side data of a tween not yet advanced, for the builders of composite tweens; null if inactive.
    TweenExtras* ExtrasOf(const Tween& tween);

    // Advances the tweens of one update type by these deltas in seconds (the frame hooks call it).
    void Advance(UpdateType type, float deltaTime, float unscaledDeltaTime);

    void FixedStep() override;
    void AfterUpdate() override;
    void AfterLateUpdate() override;

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenStepper;

    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    template <class T>
    static glm::vec4 Pack(const T& v) {
        if constexpr (std::is_same_v<T, float>)
            return {v, 0, 0, 0};
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return {v, 0, 0};
        else if constexpr (std::is_same_v<T, glm::vec3>)
            return {v, 0};
        else
            return {v.r, v.g, v.b, v.a};
    }
    template <class T>
    static T Unpack(const glm::vec4& v) {
        if constexpr (std::is_same_v<T, float>)
            return v.x;
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return {v.x, v.y};
        else if constexpr (std::is_same_v<T, glm::vec3>)
            return {v.x, v.y, v.z};
        else
            return Color{v.x, v.y, v.z, v.w};
    }
    template <class T, class Getter, class Setter>
    Tween ToValue(Getter getter, Setter setter, glm::vec4 end, float duration) {
        // Small capture-light callables stay in place: no allocation, no std::function on the frame path.
        uint32_t slot = Allocate(TweenProperty::Free, TweenMode::Lerp, nullptr, end, duration);
        getters_[slot].Assign([g = std::move(getter)]() { return Pack<T>(g()); },
                              [this, slot]() -> ValueGetter::Spill& { return getterSpills_.Get(slot); });
        setters_[slot].Assign([s = std::move(setter)](const glm::vec4& v) { s(Unpack<T>(v)); },
                              [this, slot]() -> ValueSetter::Spill& { return setterSpills_.Get(slot); });
        if (getters_[slot].Spilled() || setters_[slot].Spilled()) sideData_[slot] |= kSideSpills;
        return Tween(this, slot, generations_[slot]);
    }

    uint32_t Allocate(TweenProperty property, TweenMode mode, Object* target, glm::vec4 end, float duration);
    TweenRecord* Find(uint32_t slot, uint32_t generation);
    // Marks the extras as used, so freeing the tween clears them.
    TweenExtras& Extras(uint32_t slot) {
        sideData_[slot] |= kSideExtras;
        return extras_.Get(slot);
    }
    using ValueSetter = SmallFunction<void(const glm::vec4&)>;
    using ValueGetter = SmallFunction<glm::vec4()>;
    const ValueSetter& Setter(uint32_t slot) const { return setters_[slot]; }
    const ValueGetter& Getter(uint32_t slot) const { return getters_[slot]; }
    TweenRecord& RecordAt(uint32_t slot) { return records_[slot]; }
    // Takes a pending tween out of the update lists because a sequence now owns it.
    void Adopt(uint32_t slot);
    // Whether a tween may run from its hot list entry: a started, playing free number with no
    // callbacks, delay, snapping or time scale of its own, inside a loop of some length (the first,
    // if incremental).
    bool CanRunHot(uint32_t slot) const;
    // Makes the entry at this index of active_ hot, copying what the walk needs from the record.
    void Promote(size_t index);
    // Hands a hot tween back to its record before anything but the walk changes it.
    void Demote(uint32_t slot);
    // Writes into the record what finishing its last loop leaves of a hot tween (which has no
    // callbacks to fire), and queues it for freeing if that kills it.
    void FinishOnRecord(uint32_t slot);
    // Makes a tween finished late an ordinary finished one, queued for freeing.
    void RecordLateFinish(uint32_t slot);
    // Brings the record's elapsed time up to date for a reader.
    void SyncElapsed(uint32_t slot);

    // Calls a user callback; in safe mode an exception is logged and play goes on.
    void Invoke(const std::function<void()>& f);
    void Fire(uint32_t slot, TweenCallbackBit bit) {
        if (records_[slot].callbacks & bit) FireSet(slot, bit);
    }
    void FireSet(uint32_t slot, TweenCallbackBit bit);
    void SetCallback(uint32_t slot, TweenCallbackBit bit, std::function<void()> f);

    // Kill, complete and restart from the handles and the target queries.
    void KillSlot(uint32_t slot, bool complete);
    void CompleteSlot(uint32_t slot);
    void RestartSlot(uint32_t slot);
    void PauseSlot(uint32_t slot);
    void PlaySlot(uint32_t slot);
    // Marks for freeing; on-kill runs once no pass or callback is under way.
    void MarkKilled(uint32_t slot);
    void FlushKills();
    // Frees the slot if it still holds this generation (a sequence may have freed it already).
    void Free(uint32_t slot, uint32_t generation);
    // Frees a slot whose kSide bits are side, leaving its list entries to the caller.
    void Release(uint32_t slot, uint8_t side);
    // Out of line: most tweens have no side data, and freeing many at once stays a short loop.
    [[gnu::noinline]] void ClearSideData(uint32_t slot);
    void ClearExtras(uint32_t slot);
    // Visits the top-level tweens that match a target or id.
    template <class Match, class Action>
    int ForEachMatch(Match match, Action action);
    void MergePending();
    void Sweep();

    // Runs a public operation with callbacks deferred kills until it returns.
    template <class F>
    void Guarded(F f) {
        ++depth_;
        f();
        --depth_;
        if (depth_ == 0) FlushKills();
    }

    StableArray<TweenRecord> records_;
    // Handed only to the tweens that use them.
    SlotBlocks<TweenExtras> extras_;
    // Free tweens' accessors, apart from the rarely used extras so the frame walk stays compact.
    StableArray<ValueSetter> setters_;
    StableArray<ValueGetter> getters_;
    // Where accessors too big to stay in place go; rarely touched.
    SlotBlocks<ValueSetter::Spill> setterSpills_;
    SlotBlocks<ValueGetter::Spill> getterSpills_;
    SlotBlocks<TweenCallbacks> callbacks_;
    std::vector<uint32_t> freeSlots_;
    // Per slot, the generation its live tween's handles carry: it moves on when the tween is freed, so
    // a freed record is never read again and freeing leaves it as it is (reuse overwrites it).
    std::vector<uint32_t> generations_;
    // Per slot, which side data a tween has (kSide bits): freeing clears only those. Accessors kept in
    // place stay until reuse, harmless once the generation moved on. kSideFinishedLate marks an
    // auto-killed hot tween that finished in this pass with its record and entry left as they were:
    // the sweep at the end of the pass frees it without reading either, and Find writes the record
    // first if anyone asks for it meanwhile.
    enum SideBit : uint8_t {
        kSideExtras = 1 << 0,
        kSideCallbacks = 1 << 1,
        kSideSpills = 1 << 2,
        kSideFinishedLate = 1 << 3,
    };
    std::vector<uint8_t> sideData_;
    // Per slot, the generation whose list entries still get passes: it moves on when the tween is freed
    // or a sequence adopts it. Apart from the records, so merging and sweeping stay in a small array.
    std::vector<uint32_t> listed_;
    // Per slot, the index in active_ of its hot entry, or kNotHot. A slot freed straight from its hot
    // entry keeps a stale index until reuse resets it.
    static constexpr uint32_t kNotHot = UINT32_MAX;
    std::vector<uint32_t> hotIndex_;
    uint32_t slotCount_ = 0;
    std::vector<ActiveTween> active_;
    // Which tween each entry of active_ stands for, at the same index.
    std::vector<Entry> activeKeys_;
    std::vector<Entry> pending_;
    std::vector<Entry> killQueue_;
    // Whether a tween in killQueue_ may have an on-kill to run.
    bool killCallbacksQueued_ = false;
    bool needsSweep_ = false;
    // Entries finished late stay as they were until the sweep, so no pass may start inside another.
    bool advancing_ = false;
    int depth_ = 0;
    float timeScale_ = 1;
    Tweens* previous_ = nullptr;
};

}  // namespace engine
