/*
 * Covers the windmill's roof with straw, one dragged bundle at a time. Setup clears the roof and
 * drives the car in, and LayStraw then hands the single draggable bundle and all the outlines to
 * PiecesToOutlines. That helper reports back through callbacks: each drop goes to Dropped and the
 * finished roof to RoofDone, which sends the car away and then calls OnComplete. The flag taken
 * links the start of a drag to its drop, so the car's pile is restored only when something was
 * lifted from it.
 */
#include "src/levels/level2/Lv2_Session3.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_StrawCar.h"
#include "src/levels/level2/Lv2_Windmill.h"

namespace Level2 {

void Lv2_Session3::Reflect(engine::Reflector& r) {
    r.Field("session3", session3);
    r.Field("dashedLine", dashedLine, engine::FieldFlags::Required);
    r.Field("strawCar", strawCar, engine::FieldFlags::Required);
    r.Field("strawObj", strawObj, engine::FieldFlags::Required);
    r.Field("strawObjImage", strawObjImage);
    r.Field("startPos", startPos);
    r.Field("showPos", showPos);
    r.Field("gameplay", gameplay);
}

void Lv2_Session3::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "dashedLine", Lv2_Windmill::kRoofPieces, "straw place", dashedLine.Get());
}

// The car's tweens end in callbacks that hold this object, so they must not outlive it.
void Lv2_Session3::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && strawCar) tweens->Kill(strawCar->GetTransform());
}

void Lv2_Session3::Setup() {
    if (session3) session3->SetActive(true);
    if (dashedLine) dashedLine->GetGameObject()->SetActive(false);
    ShowBundle(false);
    taken = false;
    if (gameplay && gameplay->windmill) gameplay->windmill->SetRoofDefault();
    // Without a car there is no arrival to wait for, so the straw is offered at once.
    if (!strawCar) return LayStraw();
    strawCar->SetupDefault();
    strawCar->GetGameObject()->SetActive(true);
    engine::Transform* car = strawCar->GetTransform();
    // A missing marker is replaced by the car's present position, so the tween still runs and its
    // completion still leads to LayStraw.
    glm::vec3 from = startPos ? startPos->Position() : car->Position();
    glm::vec3 to = showPos ? showPos->Position() : car->Position();
    TweenManager::TweenMoveVelocity(car, from, to, kCarVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { LayStraw(); });
}

void Lv2_Session3::LayStraw() {
    if (dashedLine) dashedLine->GetGameObject()->SetActive(true);
    PiecesToOutlines::Settings settings;
    settings.parts = {strawObj ? strawObj->GetGameObject()->GetComponent<engine::EventTrigger>() : nullptr};
    // A child that is not a RectTransform still adds an empty entry, which keeps outline k in step
    // with child k and roof piece k.
    for (const engine::Ref<engine::Transform>& place : ChildrenOf(dashedLine.Get()))
        settings.outlines.emplace_back(dynamic_cast<engine::RectTransform*>(place.Get()));
    settings.onBeginDrag = [this](int) {
        ShowBundle(true);
        taken = true;
        if (strawCar) strawCar->GetStraw(true);
    };
    settings.onDropped = [this](int place, bool placed) { Dropped(place, placed); };
    settings.onDone = [this] { RoofDone(); };
    places.Start(*this, std::move(settings));
}

void Lv2_Session3::Dropped(int place, bool placed) {
    ShowBundle(false);
    // Reads the flag and clears it in one step, so a later drop without a new drag does not count
    // as lifted from the pile.
    bool fromPile = std::exchange(taken, false);
    if (!placed) {
        // Only a bundle that came off the pile goes back onto it.
        if (fromPile && strawCar) strawCar->GetStraw(false);
        return;
    }
    // The same index picks the roof piece and the outline where the straw effect appears.
    if (gameplay && gameplay->windmill) gameplay->windmill->ShowFrontRoof(place, true);
    engine::Transform* outline = dashedLine && place < dashedLine->ChildCount() ? dashedLine->GetChild(place) : nullptr;
    if (!outline) return;
    std::shared_ptr<ParticleSystemCallMaster::Par> straw =
        ParticleSystemCallMaster::PlayParticle(GetTransform(), "Straw");
    if (straw && straw->obj) straw->obj->GetTransform()->SetPosition(outline->Position());
}

void Lv2_Session3::RoofDone() {
    if (gameplay && gameplay->windmill) gameplay->windmill->ShowBehindRoof();
    if (dashedLine) dashedLine->GetGameObject()->SetActive(false);
    auto finish = [this] {
        if (session3) session3->SetActive(false);
        if (OnComplete) OnComplete();
    };
    // Without a car or a place to drive to, the session ends immediately.
    if (!strawCar || !startPos) return finish();
    TweenManager::TweenMoveVelocity(strawCar->GetTransform(), startPos->Position(), kCarVelocity, false)
        .OnComplete(std::move(finish));
}

// Only the alpha changes and nothing is deactivated, so the bundle can be unseen on the pile and
// still be there to drag.
void Lv2_Session3::ShowBundle(bool shown) {
    if (strawObjImage) Zav::Common::Master::ChangeAlpha(strawObjImage.Get(), shown ? 1.f : 0.f);
}

}  // namespace Level2
