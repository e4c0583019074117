/*
 * Moves the car between its start and show positions, fills its tank and changes the milk's
 * picture. GoIn and GoOut are the same drive with the ends swapped. They and UpMilk report the end
 * through a callback, which also runs when an object they need is missing, so a session waiting on
 * the car does not stall.
 */
#include "src/levels/level2/Lv2_MilkCar.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"
#include "src/levels/level2/Lv2_Gameplay.h"

namespace Level2 {

void Lv2_MilkCar::Reflect(engine::Reflector& r) {
    r.Field("carTrans", carTrans, engine::FieldFlags::Required);
    r.Field("water", water, engine::FieldFlags::Required);
    r.Field("waterPos", waterPos);
    r.Field("lidInLayer", lidInLayer);
    r.Field("waterInLayer", waterInLayer);
    r.Field("showPos", showPos);
    r.Field("startPos", startPos);
    r.Field("gameplay", gameplay);
}

void Lv2_MilkCar::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    if (carTrans) tweens->Kill(carTrans.Get());
    if (water) tweens->Kill(water.Get());
}

void Lv2_MilkCar::ShowFrontLayer(bool lid, bool milk) {
    if (lidInLayer) lidInLayer->SetActive(lid);
    if (waterInLayer) waterInLayer->SetActive(milk);
}

void Lv2_MilkCar::GoIn(std::function<void()> onComplete) {
    Drive(startPos.Get(), showPos.Get(), true, std::move(onComplete));
}

void Lv2_MilkCar::GoOut(std::function<void()> onComplete) {
    Drive(showPos.Get(), startPos.Get(), false, std::move(onComplete));
}

void Lv2_MilkCar::Drive(engine::Transform* from, engine::Transform* to, bool bounce, std::function<void()> onComplete) {
    GetGameObject()->SetActive(true);
    // With no car or end point the callback runs at once, before Drive returns, so a caller must
    // be ready for either timing.
    if (!carTrans || !from || !to) {
        if (onComplete) onComplete();
        return;
    }
    // The time follows from the distance: 20 units at kVelocity 10 take 2 seconds.
    engine::Tween move =
        TweenManager::TweenMoveVelocity(carTrans.Get(), from->Position(), to->Position(), kVelocity, false);
    // OutBack overshoots the end and settles back; only the arrival uses it.
    if (bounce) move.SetEase(engine::Ease::OutBack);
    move.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void Lv2_MilkCar::UpMilk(std::function<void()> onComplete) {
    if (!water) {
        if (onComplete) onComplete();
        return;
    }
    TweenManager::TweenFillImageTime(water.Get(), 0, 1, kFillSeconds).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    // The stream is decoration: without both ends the fill above still runs and still calls
    // onComplete.
    if (waterPos.size() < 2 || !waterPos[0] || !waterPos[1]) return;
    // A stream left from an earlier fill goes first, because the next line overwrites the handle
    // to it.
    ParticleSystemCallMaster::RemoveParticle(waterLoop);
    waterLoop = ParticleSystemCallMaster::PlayParticle(water->GetTransform(), "Water loop");
    engine::GameObject* stream = waterLoop ? waterLoop->obj.Get() : nullptr;
    if (!stream) return;
    stream->GetTransform()->SetLocalScale({1, 1, 1});
    TweenManager::TweenMoveTime(stream->GetTransform(), waterPos[0]->Position(), waterPos[1]->Position(), kFillSeconds,
                                false)
        .OnComplete([this] {
            ParticleSystemCallMaster::RemoveParticle(waterLoop);
            waterLoop.reset();
        });
}

// The tank's milk and the front layer take the same picture, so they match. With three pictures,
// orders 0 to 2 work and 3 leaves the old ones.
void Lv2_MilkCar::SetMilkColor(int order) {
    if (!gameplay || !gameplay->sources) return;
    const Lv2_SourcesSO::SpriteList& milk = gameplay->sources->waterInCar;
    if (order < 0 || order >= int(milk.size())) return;
    if (water) water->SetSprite(milk[size_t(order)]);
    if (auto* layer = waterInLayer ? waterInLayer->GetComponent<engine::Image>() : nullptr)
        layer->SetSprite(milk[size_t(order)]);
}

}  // namespace Level2
