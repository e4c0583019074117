/*
 * Starts ready-made tweens of object properties, turning typed arguments into a property, a mode
 * and a four-component end value for the current manager. Plain moves, scales, fades and rotations
 * are one such request, with narrower values padded with zeros. Shakes, punches and typed text
 * then put their path or text in the tween's extras, where the stepper looks when it applies a
 * value. Jumps combine two or three tweens of one property in a sequence. The start value is not
 * read here but at the tween's startup, so a delayed tween leaves from wherever the target is by
 * then.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace {

// Looks the manager up on every call and logs when there is none; callers turn the null into a
// default handle.
Tweens* Manager() {
    Tweens* tweens = Tweens::Current();
    if (!tweens) Log::Error("Tween: no tween manager is running");
    return tweens;
}

Tween Make(Object* target, TweenProperty property, TweenMode mode, glm::vec4 end, float duration) {
    Tweens* tweens = Manager();
    return tweens ? tweens->ToProperty(target, property, mode, end, duration) : Tween();
}

Tween Make(Object* target, TweenProperty property, glm::vec4 end, float duration) {
    return Make(target, property, TweenMode::Lerp, end, duration);
}

// Relies on AxisX, AxisY and AxisZ being consecutive in TweenMode. Axis 1 gives AxisY; -1 clamps
// to x and 7 to z.
TweenMode AxisMode(int axis) { return TweenMode(int(TweenMode::AxisX) + std::clamp(axis, 0, 2)); }

// Clamps like AxisMode, so the value lands in the component that mode reads. The zeros elsewhere
// never reach the target, because an axis tween writes back what it has just read there.
glm::vec4 AxisValue(int axis, float value) {
    glm::vec4 v(0);
    v[std::clamp(axis, 0, 2)] = value;
    return v;
}

glm::vec4 Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

TweenMode RotationMode(RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: return TweenMode::RotateFast;
        case RotateMode::FastBeyond360: return TweenMode::RotateBeyond360;
        case RotateMode::WorldAxisAdd: return TweenMode::RotateWorldAdd;
        case RotateMode::LocalAxisAdd: return TweenMode::RotateLocalAdd;
    }
    // Reached only by a value outside the enumerators, which then turns the shortest way.
    return TweenMode::RotateFast;
}

// The jump's three parts, all from time 0: x and z glide linearly to the end, y hops with
// 2 * numJumps yoyo loops while its baseline glides to the landing height.
Sequence MakeJump(Transform* target, TweenProperty property, glm::vec3 to, float power, int numJumps, float duration,
                  bool withZ) {
    Tweens* tweens = Manager();
    // Checked before CreateSequence, so an early return leaves no empty sequence behind.
    if (!tweens || !target) return {};
    // At least one hop: the count divides the duration below, and zero would also leave the hop
    // without loops.
    numJumps = std::max(1, numJumps);
    Sequence jump = tweens->CreateSequence();
    jump.SetTarget(target);
    jump.SetEase(Ease::OutQuad);
    const glm::vec4 end(to, 0);
    // The parts share one property without overwriting each other, because each reads the current
    // value, changes its own component and writes the result back.
    jump.Insert(0, tweens->ToProperty(target, property, TweenMode::AxisX, end, duration).SetEase(Ease::Linear));
    if (withZ)
        jump.Insert(0, tweens->ToProperty(target, property, TweenMode::AxisZ, end, duration).SetEase(Ease::Linear));
    // At startup y becomes the peak and w the height difference. From height 1 with power 3 and
    // to.y 2, y becomes 4 and w becomes 1.
    Tween hop = tweens->ToProperty(target, property, TweenMode::JumpY, glm::vec4(0, power, 0, to.y),
                                   duration / float(2 * numJumps));
    // Each hop is one loop up and one back, so 2 jumps in 1 s are 4 loops of 0.25 s. The even
    // count ends on a backward loop, where the hop adds nothing and only the landing height
    // remains.
    hop.SetEase(Ease::OutQuad).SetLoops(2 * numJumps, LoopType::Yoyo);
    jump.Insert(0, hop);
    return jump;
}

Tween MakeShake(Object* target, TweenProperty property, float duration, float strength, int vibrato, float randomness,
                bool snapping, bool fadeOut, bool planar) {
    if (duration <= 0) return {};
    Tweens* tweens = Manager();
    if (!tweens) return {};
    // The end value stays zero because this mode adds path offsets to the start and never reads
    // it.
    Tween shake = tweens->ToProperty(target, property, TweenMode::Shake, glm::vec4(0), duration);
    TweenExtras* x = tweens->ExtrasOf(shake);
    if (!x) return shake;
    // Fills the tween's own vectors. The stepper finds the current segment by binary search in
    // pointEnds, so those must stay in ascending order.
    ShakePath{x->points, x->pointEnds}.BuildShake(duration, strength, vibrato, randomness, fadeOut, planar);
    // The path itself is linear; the tween's own ease would bend time along it.
    shake.SetEase(Ease::Linear);
    // Rounding applies to start plus offset, not to the offset alone: 10.4 + 0.3 is written as 11.
    shake.SetSnapping(snapping);
    return shake;
}

}  // namespace

Tween Move(Transform* target, glm::vec3 to, float duration) {
    return Make(target, TweenProperty::Position, glm::vec4(to, 0), duration);
}

Tween MoveLocal(Transform* target, glm::vec3 to, float duration) {
    return Make(target, TweenProperty::LocalPosition, glm::vec4(to, 0), duration);
}

Tween MoveAxis(Transform* target, int axis, float to, float duration, bool local) {
    return Make(target, local ? TweenProperty::LocalPosition : TweenProperty::Position, AxisMode(axis),
                AxisValue(axis, to), duration);
}

Tween MoveAnchored(RectTransform* target, glm::vec2 to, float duration) {
    return Make(target, TweenProperty::AnchoredPosition, glm::vec4(to, 0, 0), duration);
}

Tween MoveAnchoredAxis(RectTransform* target, int axis, float to, float duration) {
    // Anchored positions have only x and y, so axis 2 is taken as y in both the mode and the
    // value.
    return Make(target, TweenProperty::AnchoredPosition, AxisMode(std::min(axis, 1)), AxisValue(std::min(axis, 1), to),
                duration);
}

Tween SizeDelta(RectTransform* target, glm::vec2 to, float duration) {
    return Make(target, TweenProperty::SizeDelta, glm::vec4(to, 0, 0), duration);
}

Tween Scale(Transform* target, glm::vec3 to, float duration) {
    return Make(target, TweenProperty::LocalScale, glm::vec4(to, 0), duration);
}

Tween ScaleAxis(Transform* target, int axis, float to, float duration) {
    return Make(target, TweenProperty::LocalScale, AxisMode(axis), AxisValue(axis, to), duration);
}

// What to means depends on the mode. From 350 to 10 degrees, Fast turns by +20 and FastBeyond360
// by -340; the two add modes take to as the turn itself.
Tween Rotate(Transform* target, glm::vec3 to, float duration, RotateMode mode) {
    return Make(target, TweenProperty::Rotation, RotationMode(mode), glm::vec4(to, 0), duration);
}

Tween RotateLocal(Transform* target, glm::vec3 to, float duration, RotateMode mode) {
    return Make(target, TweenProperty::LocalRotation, RotationMode(mode), glm::vec4(to, 0), duration);
}

Tween ColorTo(Graphic* target, Color to, float duration) {
    return Make(target, TweenProperty::GraphicColor, Rgba(to), duration);
}

// Single numbers travel in x, here and in the fades, fill and camera size below.
Tween Fade(Graphic* target, float to, float duration) {
    return Make(target, TweenProperty::GraphicAlpha, glm::vec4(to, 0, 0, 0), duration);
}

Tween ColorTo(Renderer* target, Color to, float duration) {
    return Make(target, TweenProperty::SpriteColor, Rgba(to), duration);
}

Tween Fade(Renderer* target, float to, float duration) {
    return Make(target, TweenProperty::SpriteAlpha, glm::vec4(to, 0, 0, 0), duration);
}

Tween Fade(CanvasGroup* target, float to, float duration) {
    return Make(target, TweenProperty::CanvasGroupAlpha, glm::vec4(to, 0, 0, 0), duration);
}

Tween Fill(Image* target, float to, float duration) {
    return Make(target, TweenProperty::FillAmount, glm::vec4(to, 0, 0, 0), duration);
}

Tween OrthoSize(Camera* target, float to, float duration) {
    return Make(target, TweenProperty::OrthographicSize, glm::vec4(to, 0, 0, 0), duration);
}

Tween TypeText(Text* target, std::string to, float duration) {
    Tween typing = Make(target, TweenProperty::TextContent, TweenMode::Text, glm::vec4(0), duration);
    // Asks for the manager directly, since Make has already logged a missing one.
    Tweens* tweens = Tweens::Current();
    // The end text must be in place before the first advance; the old text is read only at
    // startup.
    if (TweenExtras* x = tweens ? tweens->ExtrasOf(typing) : nullptr) x->text = std::move(to);
    return typing;
}

Sequence Jump(Transform* target, glm::vec3 to, float power, int numJumps, float duration, bool local) {
    return MakeJump(target, local ? TweenProperty::LocalPosition : TweenProperty::Position, to, power, numJumps,
                    duration, true);
}

Sequence JumpAnchored(RectTransform* target, glm::vec2 to, float power, int numJumps, float duration) {
    // Without the z part the hop and the x glide are the whole jump, so the zero z is never used.
    return MakeJump(target, TweenProperty::AnchoredPosition, glm::vec3(to, 0), power, numJumps, duration, false);
}

Tween Shake(Transform* target, float duration, float strength, int vibrato, float randomness, bool snapping,
            bool fadeOut) {
    return MakeShake(target, TweenProperty::LocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut,
                     false);
}

Tween ShakeAnchored(RectTransform* target, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return MakeShake(target, TweenProperty::AnchoredPosition, duration, strength, vibrato, randomness, snapping,
                     fadeOut, true);
}

Tween Punch(Transform* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    if (duration <= 0) return {};
    Tweens* tweens = Manager();
    if (!tweens) return {};
    Tween tween = tweens->ToProperty(target, TweenProperty::LocalPosition, TweenMode::Punch, glm::vec4(0), duration);
    if (TweenExtras* x = tweens->ExtrasOf(tween)) {
        // Unlike a shake, a punch keeps its ease, which the stepper applies to each segment
        // separately rather than to the whole path.
        ShakePath{x->points, x->pointEnds}.BuildPunch(punch, duration, vibrato, std::clamp(elasticity, 0.f, 1.f));
    }
    return tween;
}

}  // namespace engine::tween
