#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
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

// The per-tween state every frame touches, kept small so that many tweens fit in cache. Anything
// rarely used lives in TweenExtras under the same slot.
struct TweenRecord {
    Ref<Object> target;
    glm::vec4 start{0};
    glm::vec4 end{0};
    float delay = 0;  // seconds before the first advance, also rerun by restart
    float delayLeft = 0;
    float timeScale = 1;
    float overshoot = easing::kDefaultOvershoot;
    // From here to the end: all that finishing a tween touches, kept together in the last 32 bytes so
    // that it reads and writes as few cache lines as it can.
    float elapsed = 0;   // seconds into the current loop
    float duration = 0;  // seconds per loop (a speed in units per second while speed based)
    float period = 0;    // seconds; 0 = the elastic default
    int32_t loops = 1;   // -1 = endless
    int32_t completedLoops = 0;
    uint16_t flags = 0;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    TweenProperty property = TweenProperty::Free;
    TweenMode mode = TweenMode::Lerp;
    uint8_t callbacks = 0;  // TweenCallbackBit of the callbacks that are set

    bool Has(uint16_t f) const { return (flags & f) != 0; }
    void Set(uint16_t f, bool on) { flags = on ? uint16_t(flags | f) : uint16_t(flags & ~f); }
    bool IsSequence() const { return mode == TweenMode::Sequence; }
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

// Rarely used data of a tween. Its containers keep their capacity when the slot is reused.
struct TweenExtras {
    int64_t id = 0;
    std::vector<glm::vec3> points;  // shake and punch offsets from the start, one per segment end
    std::vector<float> pointEnds;   // 0..1 fraction of the duration at which each segment ends
    std::string text;               // text reveal: the end text
    std::string oldText;            // text reveal: the text at startup
    std::string scratch;
    std::vector<SequenceItem> items;
    std::vector<std::function<void()>> itemCallbacks;
    float lastTime = -1;  // sequences: seconds reached by the last advance, -1 before the first
};

}  // namespace engine
