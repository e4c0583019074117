/*
 * Turns a screw in over time and lets the drive be paused and resumed. PlayAnim derives the time
 * left from the head's height and gives it to the linear tweens of head, body, mask and thread
 * strip, so they arrive together; Pause kills them where they stand. The strip's completion leads
 * to Done, which calls OnComplete and then stops the head parts.
 */
#include "src/gameplay/tools/ScrewControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

// Where the thread strip starts and ends, canvas units.
constexpr glm::vec2 kSlideStart{-159, -36};
constexpr glm::vec2 kSlideEnd{159, -265};
// Turn of the head parts per drive, degrees (clockwise).
constexpr float kScrewTurn = -720;

}  // namespace

void ScrewControl::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("body", body, FieldFlags::Required);
    r.Field("mask", mask, FieldFlags::Required);
    r.Field("bodySlideRect", bodySlideRect, FieldFlags::Required);
    r.Field("head", head, FieldFlags::Required);
    r.Field("headUp", headUp, FieldFlags::Required);
    r.Field("headDown", headDown, FieldFlags::Required);
    r.Field("time", time);
}

void ScrewControl::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
}

void ScrewControl::ResetPos() {
    if (body) body->SetFillAmount(1);
    if (mask) mask->SetFillAmount(1);
    if (bodySlideRect) bodySlideRect->SetAnchoredPosition(kSlideStart);
    if (head) head->SetAnchoredPosition({0, heigh});
    if (headUp) headUp->SetLocalEulerAngles({0, 0, 0});
    if (headDown) headDown->SetLocalEulerAngles({0, 0, 0});
}

void ScrewControl::PlayAnim() {
    if (!tooltweens::HasParts(*this, {bool(body), bool(mask), bool(bodySlideRect), bool(head), bool(headUp),
                                      bool(headDown)}))
        return;
    // With the head at 107.5 of 215, 3 * 0.5 = 1.5 seconds are left.
    float left = tooltweens::RemainingTime(time, head->AnchoredPosition().y, heigh);
    TweenManager::TweenMoveAnchorTimeY(head.Get(), 0, left).SetEase(engine::Ease::Linear);
    // The spins get the full time, not left, which keeps them at 240 degrees per second after a
    // resume; Done cuts off the surplus.
    tooltweens::Spin(headUp.Get(), kScrewTurn, time);
    tooltweens::Spin(headDown.Get(), kScrewTurn, time);
    TweenManager::TweenFillImageTime(body.Get(), 0, left).SetEase(engine::Ease::Linear);
    TweenManager::TweenFillImageTime(mask.Get(), 0, left).SetEase(engine::Ease::Linear);
    TweenManager::TweenMoveAnchorTime(bodySlideRect.Get(), kSlideEnd, left)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Done(); });
}

void ScrewControl::Done() {
    tooltweens::Call(OnComplete);
    // After a resumed drive the spins still have time to run here, so Pause has to end them.
    Pause();
}

void ScrewControl::Pause() {
    tooltweens::Kill({body.Get(), mask.Get(), bodySlideRect.Get(), head.Get(), headUp.Get(), headDown.Get()});
}
