/*
 * Drains a filled image and turns the valve with two tweens side by side; the image's fill amount
 * is the only record of how far the draining has come.
 */
#include "src/levels/level2/Lv2_Valve.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"

namespace Level2 {

void Lv2_Valve::Reflect(engine::Reflector& r) { r.Field("milk", milk, engine::FieldFlags::Required); }

// The drain tween's callback captures this, so it must not outlive the valve.
void Lv2_Valve::OnDestroy() { Pause(); }

void Lv2_Valve::SetDefault() {
    Pause();
    GetTransform()->SetLocalEulerAngles({0, 0, 0});
    if (milk) milk->SetFillAmount(1);
}

void Lv2_Valve::PlayAnim() {
    if (!milk) return;
    Pause();
    // Half a panel left takes 2 * 0.5 = 1 second.
    float left = milk->FillAmount();
    // At an even rate, so that the presses add up to the same time whatever their number.
    TweenManager::TweenFillImageTime(milk.Get(), 0, kDrainSeconds * left)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            if (OnComplete) OnComplete();
        });
    // The turn keeps its full time, so its speed stays 720 / 2 = 360 degrees a second.
    TweenManager::TweenRotate(GetTransform(), {0, 0, -kTurnDegrees}, kDrainSeconds, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear);
}

void Lv2_Valve::Pause() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    tweens->Kill(GetTransform());
    if (milk) tweens->Kill(milk.Get());
}

}  // namespace Level2
