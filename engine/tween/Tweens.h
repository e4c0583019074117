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
#include "engine/tween/PlainRun.h"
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
    size_t Capacity() const { return slots_.Capacity(); }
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

    // Paths, text and items of a tween not yet advanced, for the builders of composite tweens; null if
    // inactive.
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
        slots_[slot].getter.Assign([g = std::move(getter)]() { return Pack<T>(g()); },
                                   [this, slot]() -> TweenGetter::Spill& { return Side(slot).getterSpill; });
        RecordAt(slot).setter.Assign([s = std::move(setter)](const glm::vec4& v) { s(Unpack<T>(v)); },
                                     [this, slot]() -> TweenSetter::Spill& { return Side(slot).setterSpill; });
        return Tween(this, slot, generations_[slot]);
    }

    // Which tween an entry of the update list stands for.
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    uint32_t Allocate(TweenProperty property, TweenMode mode, Object* target, glm::vec4 end, float duration);
    TweenRecord* Find(uint32_t slot, uint32_t generation);
    TweenRecord& RecordAt(uint32_t slot) { return records_[recordOf_[slot]]; }
    TweenSlot& SlotAt(uint32_t slot) { return slots_[slot]; }
    // The slot's side block, handing it one first if it has none; freeing the tween clears it.
    TweenSide& Side(uint32_t slot) {
        sideData_[slot] |= kSideBlock;
        return sides_.Get(slot);
    }
    const TweenSide* FindSide(uint32_t slot) const {
        return (sideData_[slot] & kSideBlock) ? sides_.Find(slot) : nullptr;
    }
    TweenExtras& Extras(uint32_t slot) { return Side(slot).extras; }
    // Settings kept in the side block, their defaults without one.
    float DelayOf(uint32_t slot) const;
    float TimeScaleOf(uint32_t slot) const;
    float OvershootOf(uint32_t slot) const;
    float PeriodOf(uint32_t slot) const;
    // What kill, pause and complete by target compare with.
    Object* TargetOf(uint32_t slot);
    // Whether a tween may run hot from the walk: a started, playing plain value with no callbacks,
    // delay, snapping or time scale of its own, inside a loop of some length (the first, if incremental).
    bool CanRunHot(uint32_t slot) const;
    // Marks the record at this index of the list hot, with what its loop under way means for the walk.
    void Promote(size_t index);
    // Takes a tween off the walk before anything but the walk changes it.
    void Demote(uint32_t slot) { RecordAt(slot).walk = 0; }
    // Writes what finishing its last loop leaves of a hot tween (which has no callbacks to fire), and
    // queues it for freeing if that kills it.
    void FinishOnRecord(uint32_t slot);
    // Makes a tween finished late an ordinary finished one, queued for freeing.
    void RecordLateFinish(uint32_t slot);
    // Takes a tween not yet advanced out of the update passes because a sequence now owns it.
    void Adopt(uint32_t slot);

    // Calls a user callback; in safe mode an exception is logged and play goes on.
    void Invoke(const std::function<void()>& f);
    void Fire(uint32_t slot, TweenCallbackBit bit) {
        if (slots_[slot].callbacks & bit) FireSet(slot, bit);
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
    // Frees a slot whose kSide bits are side; its list entry goes at the next sweep.
    void Release(uint32_t slot, uint8_t side);
    // Out of line: most tweens have no side block, and freeing many at once stays a short loop.
    [[gnu::noinline]] void ClearSide(uint32_t slot);
    // Visits the top-level tweens that match a target or id.
    template <class Match, class Action>
    int ForEachMatch(Match match, Action action);
    void Sweep();

    // Runs a public operation with callbacks deferred kills until it returns.
    template <class F>
    void Guarded(F f) {
        ++depth_;
        f();
        --depth_;
        if (depth_ == 0) FlushKills();
    }

    // The update list: one record per tween in creation order, and which slot each stands for at
    // the same index. A slot's record moves only when the list is swept, and that happens only when
    // no pass or handle call is under way, so a record reference stays good through callbacks.
    StableArray<TweenRecord> records_;
    std::vector<Entry> keys_;
    // Per slot: the index of its record in the list; for a free slot, the next free slot.
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    std::vector<uint32_t> recordOf_;
    uint32_t freeHead_ = kNoSlot;
    StableArray<TweenSlot> slots_;
    SlotBlocks<TweenSide> sides_;
    // Per slot, the generation its live tween's handles carry: it moves on when the tween is freed, so
    // a freed tween's state is never read again and freeing leaves it as it is (reuse overwrites it).
    std::vector<uint32_t> generations_;
    // Per slot, what freeing must do beyond handing the slot back (kSide bits). kSideFinishedLate marks
    // an auto-killed hot tween that finished in a pass, its slot left as it was: the sweep frees it,
    // and Find writes what it left first if anyone asks for it meanwhile.
    enum SideBit : uint8_t {
        kSideBlock = 1 << 0,
        kSideFinishedLate = 1 << 1,
    };
    std::vector<uint8_t> sideData_;
    uint32_t slotCount_ = 0;
    std::vector<Entry> killQueue_;
    // Whether a tween in killQueue_ may have an on-kill to run.
    bool killCallbacksQueued_ = false;
    bool needsSweep_ = false;
    // Tweens finished late keep their slots until the sweep, so no pass may start inside another.
    bool advancing_ = false;
    int depth_ = 0;
    float timeScale_ = 1;
    Tweens* previous_ = nullptr;
};

}  // namespace engine
