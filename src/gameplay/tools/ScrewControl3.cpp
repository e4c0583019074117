/*
 * Drives a slanted screw by moving, turning and shrinking it with tweens, and broadcasts the
 * head's rotation as it turns. PlayAnim takes the time left from the head's height alone; the
 * sideways move uses the same time, which keeps the path straight. The body's shrinking ends in
 * Done, and Pause stops the drive for a later resume.
 */
#include "src/gameplay/tools/ScrewControl3.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

// Turn of the head per drive, degrees (clockwise).
constexpr float kHeadTurn = -1080;

}  // namespace

// Static, so all screws of this type share it, and the value passed does not tell a listener which
// one is turning.
engine::Event<float> ScrewControl3::OnTurningScrew;

void ScrewControl3::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("body", body, FieldFlags::Required);
    r.Field("head", head, FieldFlags::Required);
    r.Field("time", time);
}

void ScrewControl3::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
}

void ScrewControl3::ResetPos() {
    if (body) body->SetFillAmount(1);
    if (!head) return;
    head->SetAnchoredPosition({kStartX, heigh});
    head->SetLocalEulerAngles({0, 0, 0});
}

void ScrewControl3::PlayAnim() {
    if (!tooltweens::HasParts(*this, {bool(body), bool(head)})) return;
    float left = tooltweens::RemainingTime(time, head->AnchoredPosition().y, heigh);
    TweenManager::TweenMoveAnchorTimeY(head.Get(), 0, left).SetEase(engine::Ease::Linear);
    TweenManager::TweenMoveAnchorTimeX(head.Get(), 0, left).SetEase(engine::Ease::Linear);
    // The update callback holds its own reference instead of this, and checks that the head still
    // exists.
    engine::Ref<engine::RectTransform> turning = head;
    tooltweens::Spin(head.Get(), kHeadTurn, time).OnUpdate([turning] {
        if (turning) OnTurningScrew.Invoke(turning->LocalRotation().z);
    });
    TweenManager::TweenFillImageTime(body.Get(), 0, left).SetEase(engine::Ease::Linear).OnComplete([this] { Done(); });
}

void ScrewControl3::Done() {
    tooltweens::Call(OnComplete);
    Pause();
}

void ScrewControl3::Pause() { tooltweens::Kill({body.Get(), head.Get()}); }

bool ScrewControl3::IsDone() const { return body && body->FillAmount() == 0; }
