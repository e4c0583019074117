/*
 * Drives a nail in by counted steps. PlayAnim turns the step number into a target height and body
 * fill and tweens both at once; StepDone, hung on the fill tween, frees isDoing and reports the
 * last step.
 */
#include "src/gameplay/tools/NailControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

void NailControl::Reflect(engine::Reflector& r) {
    r.Field("obj", obj, engine::FieldFlags::Required);
    r.Field("body", body, engine::FieldFlags::Required);
    r.Field("numberAnim", numberAnim);
    r.Field("time", time);
}

void NailControl::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
}

void NailControl::ResetPos() {
    if (obj) obj->SetAnchoredPosition({0, kStartHeight});
    if (body) body->SetFillAmount(1);
    currentAnimOrder = 0;
}

void NailControl::PlayAnim() {
    if (isDoing) return;
    if (++currentAnimOrder > numberAnim) return;
    if (!tooltweens::HasParts(*this, {bool(obj), bool(body)})) return;
    isDoing = true;
    KillTween();
    // With three steps the first gives 1/3: height about 116.7, fill about 0.78; the third gives 0
    // and 0.35. numberAnim cannot be 0 here, since the check above has already returned.
    float driven = float(currentAnimOrder) / float(numberAnim);
    TweenManager::TweenMoveAnchorTimeY(obj.Get(), kStartHeight * (1 - driven), time);
    TweenManager::TweenFillImageTime(body.Get(), 1 - kSunkShare * driven, time).OnComplete([this] { StepDone(); });
}

void NailControl::StepDone() {
    isDoing = false;
    if (currentAnimOrder == numberAnim) tooltweens::Call(OnComplete);
}

void NailControl::KillTween() { tooltweens::Kill({body.Get(), obj.Get()}); }
