#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tweens;
struct TweenRecord;

// A handle to a running tween or sequence: its slot in the manager and the generation the slot had,
// so a handle to a finished tween is simply inactive and every call on it does nothing. Setters
// chain and only take effect before the tween's first advance.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds per loop.
    float Duration() const;
    // Seconds played, all loops together.
    float Elapsed() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease, float overshoot = easing::kDefaultOvershoot, float period = 0);
    // loops = -1 plays until killed; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value read at startup.
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    // independent = true advances with unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(UpdateType type, bool independent = false);
    Tween& SetUpdate(bool independent) { return SetUpdate(UpdateType::Normal, independent); }
    Tween& SetTimeScale(float scale);
    // The duration given at creation is a speed in units per second instead.
    Tween& SetSpeedBased(bool speedBased = true);
    // Rounds every written value to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    Tween& SetId(int64_t id);
    // Kill, pause and complete by target match this object.
    Tween& SetTarget(Object* target);
    // Plays backwards from the given end: the target takes the end value as its new start at once
    // (current + end when relative) and tweens back to the value it had.
    Tween& From(bool relative = false);

    Tween& OnStart(std::function<void()> f);
    Tween& OnPlay(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnKill(std::function<void()> f);
    Tween& OnPause(std::function<void()> f);
    Tween& OnRewind(std::function<void()> f);

    void Pause();
    void Play();
    // Back to the start (delay included) and playing; the start value read at startup is reused.
    void Restart();
    // Jumps to the end and completes; endless tweens cannot complete.
    void Complete();
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens* owner, uint32_t slot, uint32_t generation) : owner_(owner), slot_(slot), generation_(generation) {}
    TweenRecord* Record() const;
    // The record if its settings may still change; logs otherwise.
    TweenRecord* Unlocked(const char* what) const;
    Tween& SetCallback(uint8_t bit, std::function<void()> f);
    template <class F>
    void Control(F f);

    Tweens* owner_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to a sequence: tweens and callbacks laid out on one time line, with its own ease
// (Linear unless set), loops and callbacks. Nested tweens can no longer be controlled alone.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence (plus the tween's delay).
    Sequence& Append(Tween tween);
    // At the start time of the item added last.
    Sequence& Join(Tween tween);
    // At an explicit time, seconds from the start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& JoinCallback(std::function<void()> f);
    Sequence& InsertCallback(float atSeconds, std::function<void()> f);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by seconds.
    Sequence& PrependInterval(float seconds);

private:
    friend class Tweens;
    using Tween::Tween;
    // Places a nested tween at a time in seconds; false (logged) when it cannot be nested.
    bool Place(float atSeconds, Tween tween);
    Sequence& PlaceCallback(float atSeconds, std::function<void()> f);
    // Start time of the item added last, seconds.
    float LastStart() const;
};

}  // namespace engine
