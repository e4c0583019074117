/*
 * Drives the snow car and lets the finger tip its blade up to throw the snow off. MoveTo spins the
 * wheels while the car travels, and after backing in it shows the hint. OnPress notes where the
 * finger and the blade stand, OnDrag turns the blade from there, and reaching the top hides the
 * snow and calls OnComplete once. isThrowDone then blocks further turning until Reset lowers the
 * blade and puts the snow back.
 */
#include "src/levels/level3/Lv3_SnowCar.h"

#include <algorithm>
#include <utility>

#include "engine/math/SignedAngle.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level3/Level3Support.h"
#include "src/ui/TutorialManager.h"

namespace Level3 {

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

void StopHint() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
}

}  // namespace

void Lv3_SnowCar::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("bonnetTrans", bonnetTrans, FieldFlags::Required);
    r.Field("snowOnBonnet", snowOnBonnet, FieldFlags::Required);
    r.Field("wheelTrans", wheelTrans, FieldFlags::Required);
    r.Field("tutorialPos", tutorialPos, FieldFlags::Required);
}

void Lv3_SnowCar::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "tutorialPos", 2, "hint end", tutorialPos.Get());
}

// The listeners stay attached from here on. SetInteractable turns the blade's response on and off
// through the image's raycast target instead.
void Lv3_SnowCar::Start() {
    engine::EventTrigger* blade = bonnetTrans.Get();
    Master::RemoveAllEventTriggerListener(blade, Type::PointerDown);
    Master::AddEventTriggerListener(blade, Type::PointerDown, this, &Lv3_SnowCar::OnPress);
    Master::RemoveAllEventTriggerListener(blade, Type::PointerUp);
    Master::AddEventTriggerListener(blade, Type::PointerUp, this, &Lv3_SnowCar::OnRelease);
    Master::RemoveAllEventTriggerListener(blade, Type::Drag);
    Master::AddEventTriggerListener(blade, Type::Drag, this, &Lv3_SnowCar::OnDrag);
}

void Lv3_SnowCar::Reset() {
    isThrowDone = false;
    if (bonnetTrans) bonnetTrans->GetTransform()->SetLocalEulerAngles({0, 0, kDown});
    SetActive(snowOnBonnet.Get(), true);
}

void Lv3_SnowCar::SetInteractable(bool b) {
    if (auto* image = bonnetTrans ? bonnetTrans->GetGameObject()->GetComponent<engine::Image>() : nullptr)
        image->SetRaycastTarget(b);
}

// A blade without an image counts as not interactable, in line with SetInteractable, which does
// nothing in that case.
bool Lv3_SnowCar::Interactable() const {
    auto* image = bonnetTrans ? bonnetTrans->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    return image && image->RaycastTarget();
}

float Lv3_SnowCar::BladeAngle() const { return bonnetTrans ? bonnetTrans->GetTransform()->LocalEulerAngles().z : 0; }

void Lv3_SnowCar::MoveTo(glm::vec3 vt, bool isFoward, std::function<void()> onComplete) {
    // A turn is one full circle added to the wheel's own rotation, negative when driving forward,
    // and it repeats until the car arrives.
    float turn = isFoward ? -360.f : 360.f;
    for (int i = 0; wheelTrans && i < wheelTrans->ChildCount(); ++i) {
        TweenManager::TweenRotate(wheelTrans->GetChild(i), {0, 0, turn}, kWheelTurn, engine::RotateMode::LocalAxisAdd)
            .SetLoops(-1);
    }
    TweenManager::TweenMoveVelocity(GetTransform(), vt, kVelocity, false)
        .OnComplete([this, isFoward, onComplete = std::move(onComplete)] {
            // The wheel tweens have no end of their own, so without this the wheels would go on
            // spinning under a standing car.
            for (int i = 0; wheelTrans && i < wheelTrans->ChildCount(); ++i) KillTweensOf(wheelTrans->GetChild(i));
            if (!isFoward) Hint();
            if (onComplete) onComplete();
        });
}

void Lv3_SnowCar::Hint() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance())
        hints->StartPointer(tutorialPos->GetChild(0)->Position(), tutorialPos->GetChild(1)->Position(), 4);
}

// Measuring from the pivot makes the angle between two of these vectors the finger's turn about
// it. A pointer without a world point gives zero.
glm::vec2 Lv3_SnowCar::FromPivot(const engine::PointerEventData& e) const {
    auto at = Zav::ActionLib::PointerWorld(e);
    if (!at) return glm::vec2(0);
    return *at - glm::vec2(bonnetTrans->GetTransform()->Position());
}

void Lv3_SnowCar::OnPress(engine::PointerEventData& e) {
    StopHint();
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayMachineSound(true);
    if (isThrowDone) return;
    // Both values are kept for the whole drag, so each event measures its angle from the press and
    // no error adds up. A blade released halfway is picked up from where it stands.
    startPos = FromPivot(e);
    startEuler = BladeAngle();
}

void Lv3_SnowCar::OnDrag(engine::PointerEventData& e) {
    if (isThrowDone) return;
    // A press at blade angle 10 followed by a finger turn of 25 gives 35. A turn of 45 gives 55,
    // held at 50, which counts as fully up, and a turn of -20 is held at 0.
    float angle = std::clamp(startEuler + engine::SignedAngle(startPos, FromPivot(e)), kDown, kUp);
    bonnetTrans->GetTransform()->SetLocalEulerAngles({0, 0, angle});
    if (angle < kUp) return;
    // Set before OnComplete is called, so later drag events cannot finish the throw again and a
    // Reset made by the handler is not undone.
    isThrowDone = true;
    SetActive(snowOnBonnet.Get(), false);
    StopHint();
    // The finger is still down at this point, so the machine sound is stopped here without waiting
    // for the release.
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayMachineSound(false);
    if (OnComplete) OnComplete();
}

void Lv3_SnowCar::OnRelease(engine::PointerEventData&) {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayMachineSound(false);
    if (!isThrowDone) Hint();
}

}  // namespace Level3
