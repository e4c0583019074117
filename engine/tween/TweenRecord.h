#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What a tween writes to. Free tweens write through a setter; the rest through their target.
enum class TweenProperty : uint8_t {
    Free,
    Position,
    LocalPosition,
    AnchoredPosition,
    SizeDelta,
    LocalScale,
    Rotation,
    LocalRotation,
    GraphicColor,
    GraphicAlpha,
    SpriteColor,
    SpriteAlpha,
    CanvasGroupAlpha,
    FillAmount,
    OrthographicSize,
    TextContent,
};

// How a tween turns its eased fraction into a value.
enum class TweenMode : uint8_t {
    Lerp,   // start + (end - start) * fraction on every component
    AxisX,  // the same on one component, the others left as the target has them
    AxisY,
    AxisZ,
    JumpY,  // AxisY plus a baseline gliding from the start height to the landing height
    Shake,  // linear through waypoints around the start
    Punch,  // through waypoints, each segment eased
    RotateFast,
    RotateBeyond360,
    RotateWorldAdd,
    RotateLocalAdd,
    Text,
    Sequence,
};

// A record means something only while its slot's generation matches a handle's (Tweens::Find).
enum TweenFlag : uint16_t {
    kFlagPlaying = 1 << 1,
    kFlagStarted = 1 << 2,  // startup has read the start value
    kFlagCompleted = 1 << 3,
    kFlagKilled = 1 << 4,  // waits for the end of the pass to be freed
    kFlagLocked = 1 << 5,  // advanced once: settings no longer change
    kFlagNested = 1 << 6,  // owned by a sequence
    kFlagAutoKill = 1 << 7,
    kFlagRelative = 1 << 8,
    kFlagFromApplied = 1 << 9,   // the start value came from From(), startup keeps it
    kFlagIndependent = 1 << 10,  // advances with unscaled time
    kFlagSpeedBased = 1 << 11,   // duration holds a speed until startup
    kFlagSnapping = 1 << 12,
    kFlagPlayPending = 1 << 13,  // on-play fires at the next advance
    kFlagHasId = 1 << 14,
    kFlagHasTarget = 1 << 15,  // safe mode checks the target on every apply
};

enum TweenCallbackBit : uint8_t {
    kOnStart = 1 << 0,
    kOnPlay = 1 << 1,
    kOnUpdate = 1 << 2,
    kOnStepComplete = 1 << 3,
    kOnComplete = 1 << 4,
    kOnKill = 1 << 5,
    kOnPause = 1 << 6,
    kOnRewind = 1 << 7,
};

struct TweenRecord;

// Steps plain records (TweenStepper::StepAll) from r on while their setters are of kind D, the
// setter's body inlined into the loop; r is left at the first record it does not step (PlainRun.h).
template <class D>
void StepPlainRun(TweenRecord*& r, TweenRecord* end, uint8_t key, float dt);

// What each kind of setter carries: its plain run.
struct PlainRunOf {
    using Type = void (*)(TweenRecord*&, TweenRecord*, uint8_t, float);
    template <class D>
    static constexpr Type For() {
        return &StepPlainRun<D>;
    }
};

// A free number's accessors: one pointer to what the callable's kind shares and one pointer of
// captured state in place.
using TweenSetter = SmallFunction<void(const glm::vec4&), PlainRunOf>;
using TweenGetter = SmallFunction<glm::vec4()>;

// What a running tween may do from the frame walk without the full step (TweenRecord::walk), with
// copies of its update settings, so one compare tells whether a pass steps it.
enum TweenWalkBit : uint8_t {
    kWalkHot = 1 << 0,       // started, playing, inside a loop, nothing to fire: the walk steps it alone
    kWalkBackward = 1 << 1,  // a backward yoyo loop: the ease runs mirrored in time
    kWalkLastLoop = 1 << 2,  // the end of the loop under way finishes the tween
    kWalkIndependent = 1 << 3,  // advances with unscaled time
    kWalkSetter = 1 << 6,       // a free number: its setter, no target to look at
    kWalkCurved = 1 << 7,       // an ease other than OutQuad
};
// The update type, in the two bits above those.
constexpr int kWalkTypeShift = 4;
constexpr uint8_t kWalkTypeMask = 3 << kWalkTypeShift;

// All a frame reads of a running tween, one cache line each, kept in the manager's update list in
// creation order: a number, a vector and a colour are stepped alike, four lanes at once. Everything
// else of the tween sits under its slot (TweenSlot) or in a side block taken only when used.
struct alignas(64) TweenRecord {
    // A free number writes through its setter, a property tween to its target; never both.
    union {
        TweenSetter setter;
        Ref<Object> target;
    };
    glm::vec4 start{0};
    glm::vec4 end{0};
    float elapsed = 0;   // seconds into the current loop
    float duration = 0;  // seconds per loop (a speed in units per second while speed based)
    uint16_t flags = 0;
    uint8_t walk = 0;  // TweenWalkBit
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    TweenProperty property = TweenProperty::Free;
    TweenMode mode = TweenMode::Lerp;

    TweenRecord() : setter() {}

    bool Has(uint16_t f) const { return (flags & f) != 0; }
    void Set(uint16_t f, bool on) { flags = on ? uint16_t(flags | f) : uint16_t(flags & ~f); }
    bool IsSequence() const { return mode == TweenMode::Sequence; }
    bool WritesTarget() const { return property != TweenProperty::Free; }
    // The object written to, or null for a free number or once it is gone.
    Object* Written() const { return WritesTarget() ? target.Get() : nullptr; }
};
static_assert(sizeof(TweenRecord) == 64, "one cache line per running tween");

// The rest of a tween's state, under its slot: what the walk reads only at a loop's end or a step it
// cannot take alone.
struct TweenSlot {
    TweenGetter getter;  // free numbers: read at startup
    int32_t loops = 1;   // -1 = endless
    int32_t completedLoops = 0;
    float delayLeft = 0;    // seconds before the first advance
    uint8_t callbacks = 0;  // TweenCallbackBit of the callbacks that are set

    bool Endless() const { return loops < 0; }
};

// One entry of a sequence: a nested tween or a callback, placed at a time in seconds.
struct SequenceItem {
    uint32_t slot = 0;
    uint32_t generation = 0;
    float start = 0;        // seconds from the sequence's start
    float length = 0;       // seconds, all loops of the nested tween
    int32_t callback = -1;  // index into TweenExtras::itemCallbacks, -1 for a tween
};

struct TweenCallbacks {
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill, onPause, onRewind;
};

// Paths, text and items of the tweens that have them. Its containers keep their capacity when the
// block serves another tween.
struct TweenExtras {
    std::vector<glm::vec3> points;  // shake and punch offsets from the start, one per segment end
    std::vector<float> pointEnds;   // 0..1 fraction of the duration at which each segment ends
    std::string text;               // text reveal: the end text
    std::string oldText;            // text reveal: the text at startup
    std::string scratch;
    std::vector<SequenceItem> items;
    std::vector<std::function<void()>> itemCallbacks;
    float lastTime = -1;  // sequences: seconds reached by the last advance, -1 before the first
};

// Everything rarely used of a tween, in one block handed only to the tweens that use some of it: a
// setting away from its default, an id, a free number's target, a callback, a path, text or items,
// accessors too big to keep in place.
struct TweenSide {
    float delay = 0;  // seconds, rerun by restart
    float timeScale = 1;
    float overshoot = easing::kDefaultOvershoot;
    float period = 0;  // seconds; 0 = the elastic default
    int64_t id = 0;
    Ref<Object> target;  // a free number's target: kill, pause and complete match it
    TweenCallbacks callbacks;
    TweenExtras extras;
    TweenSetter::Spill setterSpill;
    TweenGetter::Spill getterSpill;
};

}  // namespace engine
