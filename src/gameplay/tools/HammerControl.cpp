/*
 * Runs a hammer strike as a chain of tweens: PlayAnim swings obj down, Recover swings it back
 * while lowering rectTrans, and Land reports the hit. isDoing stays true along the whole chain and
 * turns further taps away, while currentAnimOrder counts strikes until ResetPos. The callbacks
 * hold this, so OnDestroy kills the tweens on both parts.
 */
#include "src/gameplay/tools/HammerControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

void HammerControl::Reflect(engine::Reflector& r) {
    r.Field("rectTrans", rectTrans, engine::FieldFlags::Required);
    r.Field("obj", obj, engine::FieldFlags::Required);
    r.Field("numberAnim", numberAnim);
    r.Field("time1", time1);
    r.Field("time2", time2);
    r.Field("velocity", velocity);
}

void HammerControl::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
}

void HammerControl::ResetPos() {
    if (obj) obj->SetLocalEulerAngles({0, 0, kRestAngle});
    currentAnimOrder = 0;
}

void HammerControl::PlayAnim() {
    if (isDoing) return;
    // Tested after isDoing, so a tap during a swing is not counted.
    if (++currentAnimOrder > numberAnim) return;
    if (!tooltweens::HasParts(*this, {bool(rectTrans), bool(obj)})) return;
    isDoing = true;
    KillTween();
    TweenManager::TweenRotate(obj.Get(), {0, 0, kRestAngle}, {0, 0, kStrikeAngle}, time1).OnComplete([this] {
        Recover();
    });
}

void HammerControl::Recover() {
    // A part may have gone during the downswing; the strike then ends without callbacks.
    if (!rectTrans || !obj) {
        isDoing = false;
        return;
    }
    TweenManager::TweenRotate(obj.Get(), {0, 0, kRestAngle}, time2).SetEase(engine::Ease::InOutBack);
    // Measured from the present height, so the drops add up: three strikes lower the hammer by
    // 150.
    float lowered = rectTrans->AnchoredPosition().y - kStrikeDrop;
    TweenManager::TweenMoveAnchorTimeY(rectTrans.Get(), lowered, time2).OnComplete([this] { Land(); });
}

void HammerControl::Land() {
    isDoing = false;
    tooltweens::Call(OnDown);
    if (currentAnimOrder == numberAnim) tooltweens::Call(OnComplete);
}

void HammerControl::MoveTo(glm::vec2 pos, std::function<void()> onDone) {
    TweenManager::TweenMoveVelocity(GetTransform(), {pos.x, pos.y, 0}, 2 * velocity, false)
        .OnComplete([onDone = std::move(onDone)] { tooltweens::Call(onDone); });
}

void HammerControl::KillTween() { tooltweens::Kill({rectTrans.Get(), obj.Get()}); }
