/*
 * Lets the child drop a glass on the milk in a close-up panel, records the choice and recolours
 * the milk here and in the car. Setup opens the panel, whose callback offers the glasses, and a
 * drop runs Colour. Leaving goes in reverse: the choice closes, then the panel, and OnClosed fires
 * last, after session1 is hidden.
 */
#include "src/levels/level2/Lv2_Session1.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Show.h"

namespace Level2 {

void Lv2_Session1::Reflect(engine::Reflector& r) {
    r.Field("session1", session1);
    r.Field("frameBg", frameBg, engine::FieldFlags::Required);
    r.Field("water", water, engine::FieldFlags::Required);
    r.Field("listGlassColor", listGlassColor, engine::FieldFlags::Required);
    r.Field("listGlassOp", listGlassOp);
    r.Field("gameplay", gameplay);
}

void Lv2_Session1::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && water) tweens->Kill(water.Get());
}

void Lv2_Session1::Setup() {
    if (session1) session1->SetActive(true);
    // The glasses stay hidden while the panel opens.
    if (listGlassColor) listGlassColor->SetActive(false);
    closeUp.Open(frameBg.Get(), {}, nullptr, [this] { OfferGlasses(); });
}

void Lv2_Session1::OfferGlasses() {
    if (!gameplay || !water) return;
    StyleChoiceSession::Settings settings;
    // The milk's own rect is the single drop target.
    settings.frames = {water->GetGameObject()->GetRectTransform()};
    settings.list = listGlassColor;
    settings.options = listGlassOp;
    settings.dragScale = kDragScale;
    settings.showGuide = false;
    settings.onPlaced = [this](const StyleChoiceSession::Drop& drop) { Colour(drop.option); };
    settings.onCompletable = [this] {
        if (OnCompletable) OnCompletable();
    };
    settings.closeOnNext = StyleChoiceSession::Closing::Animated;
    settings.onClosed = [this] {
        closeUp.Close([this] {
            if (session1) session1->SetActive(false);
            if (OnClosed) OnClosed();
        });
    };
    glasses.Start(*gameplay, std::move(settings));
}

void Lv2_Session1::Colour(int order) {
    // The order is recorded before the picture is looked up, so it is kept even when the lookup
    // fails and the milk stays as it was.
    if (LocalDataManager* data = LocalDataManager::Instance()) data->userData.level2.bodyColor = order;
    const Lv2_SourcesSO::SpriteList* milk = gameplay->sources ? &gameplay->sources->waterInMiniGame : nullptr;
    if (!milk || order < 0 || order >= int(milk->size())) {
        engine::Log::Warning("Lv2_Session1: no milk picture for colour {}", order);
        return;
    }
    water->SetSprite((*milk)[size_t(order)]);
    Sparkle(water->GetTransform());
    // The new picture fades in from clear, and the milk in the car changes only when the fade
    // ends.
    TweenManager::TweenChangeAlphaImage(water.Get(), 0, 1, kFadeSeconds).OnComplete([this, order] {
        if (Lv2_MilkCar* car = gameplay ? gameplay->milkCar.Get() : nullptr) car->SetMilkColor(order);
    });
}

}  // namespace Level2
