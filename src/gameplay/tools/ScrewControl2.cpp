/*
 * Drives a screw whose head travels from a negative height to 0. PlayAnim works out the remaining
 * time from that height and shares it between the head's move and the body's shrinking, while the
 * head parts spin at a fixed rate. The body's tween finishing leads to Done; Pause stops
 * everything on the way, and the next PlayAnim carries on from the poses left behind.
 */
#include "src/gameplay/tools/ScrewControl2.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

// Turn of the head parts per drive, degrees (clockwise).
constexpr float kHeadPartsTurn = -720;

}  // namespace

void ScrewControl2::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("body", body, FieldFlags::Required);
    r.Field("head", head, FieldFlags::Required);
    r.Field("headUp", headUp, FieldFlags::Required);
    r.Field("headDown", headDown, FieldFlags::Required);
    r.Field("time", time);
}

void ScrewControl2::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
}

void ScrewControl2::ResetPos() {
    if (body) body->SetFillAmount(1);
    if (head) head->SetAnchoredPosition({0, heigh});
    if (headUp) headUp->SetLocalEulerAngles({0, 0, 0});
    if (headDown) headDown->SetLocalEulerAngles({0, 0, 0});
}

void ScrewControl2::PlayAnim() {
    if (!tooltweens::HasParts(*this, {bool(body), bool(head), bool(headUp), bool(headDown)})) return;
    // The head's height and heigh are both negative, so the ratio is positive: -85 / -170 = 0.5,
    // or 1.5 seconds.
    float left = tooltweens::RemainingTime(time, head->AnchoredPosition().y, heigh);
    TweenManager::TweenMoveAnchorTimeY(head.Get(), 0, left).SetEase(engine::Ease::Linear);
    tooltweens::Spin(headUp.Get(), kHeadPartsTurn, time);
    tooltweens::Spin(headDown.Get(), kHeadPartsTurn, time);
    TweenManager::TweenFillImageTime(body.Get(), 0, left).SetEase(engine::Ease::Linear).OnComplete([this] { Done(); });
}

void ScrewControl2::Done() {
    tooltweens::Call(OnComplete);
    Pause();
}

void ScrewControl2::Pause() { tooltweens::Kill({body.Get(), head.Get(), headUp.Get(), headDown.Get()}); }

// A missing body counts as not done.
bool ScrewControl2::IsDone() const { return body && body->FillAmount() == 0; }
