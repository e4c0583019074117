#include "src/levels/level0/Lv0_Minigame0.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/tools/ScrewControl.h"
#include "src/gameplay/tools/WrenchControl.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"

namespace Level0 {

namespace {

// Seconds without a hold before the wrench pulses.
constexpr float kHintDelay = 4;
// A screw's hop to its hole: height in world units, and seconds (also those of its growing in).
constexpr float kJumpPower = 2;
constexpr float kJumpTime = 0.5f;
// Seconds between the last screw and the panel's exit.
constexpr float kEndWait = 1;

void TingLoop(bool on) {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayTingLoop(on);
}

}  // namespace

void Lv0_Minigame0::Reflect(engine::Reflector& r) {
    r.Field("objTrans", objTrans, engine::FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, engine::FieldFlags::Required);
    r.Field("door", door, engine::FieldFlags::Required);
    r.Field("screwsControl", screwsControl, engine::FieldFlags::Required);
    r.Field("screwPos", screwPos, engine::FieldFlags::Required);
    r.Field("screwlBgTrans", screwlBgTrans, engine::FieldFlags::Required);
    r.Field("wrenchControl", wrenchControl, engine::FieldFlags::Required);
    r.Field("wrenchStartPos", wrenchStartPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv0_Minigame0::Init() {
    if (!objTrans || !wrenchControl || !screwPos || !eventTrigger) {
        engine::Log::Warning("Lv0_Minigame0: the panel, the wrench, the screw places or the touch area is missing");
        return;
    }
    startPos = objTrans->AnchoredPosition();
    tutorial = std::make_unique<Tutorial::TutorialBlink>(this, wrenchControl->GetTransform(), kHintDelay,
                                                         Tutorial::TutorialBlink::Type::Scale);
    ResetGame();
    Lv0_MinigameDialog::PanelIn(objTrans.Get(), [this] { StartScrew(); });
    using Zav::Common::Master;
    Master::RemoveAllEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerDown);
    Master::AddEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerDown, this,
                                    &Lv0_Minigame0::OnPress);
    Master::RemoveAllEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerUp);
    Master::AddEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerUp, this,
                                    &Lv0_Minigame0::OnRelease);
}

void Lv0_Minigame0::Deactive() {
    if (objTrans) objTrans->GetGameObject()->SetActive(false);
}

void Lv0_Minigame0::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && objTrans) tweens->Kill(objTrans.Get());
}

void Lv0_Minigame0::ResetGame() {
    OnComplete = nullptr;
    holdable = false;
    currentPos = 0;
    objTrans->GetGameObject()->SetActive(true);
    ShowDoor();
    for (const auto& screw : screwsControl) {
        if (screw) screw->SetDefault();
    }
    for (int i = 0; screwlBgTrans && i < screwlBgTrans->ChildCount(); ++i) SetChildActive(screwlBgTrans.Get(), i, true);
    wrenchControl->GetGameObject()->SetActive(false);
    if (wrenchStartPos) wrenchControl->GetTransform()->SetPosition(wrenchStartPos->Position());
    wrenchControl->SetDefault();
    wrenchControl->OnComplete = [this] { ScrewDone(); };
    tutorial->StartTutorial();
}

void Lv0_Minigame0::ShowDoor() {
    if (!door || !gameplay || !gameplay->sources) {
        engine::Log::Warning("Lv0_Minigame0: no door picture source; the close-up keeps its picture");
        return;
    }
    const auto& doors = gameplay->sources->doorMiniGame0;
    int style = LocalDataManager::Instance()->userData.level0.doorStyle;
    if (style < 0 || style >= int(doors.size())) {
        engine::Log::Warning("Lv0_Minigame0: no close-up for door style {}", style);
        return;
    }
    door->SetSprite(doors[size_t(style)]);
}

void Lv0_Minigame0::StartScrew() {
    ScrewControl* screw = CurrentScrew();
    if (!screw || currentPos >= screwPos->ChildCount()) {
        engine::Log::Warning("Lv0_Minigame0: screw {} or its place is missing", currentPos);
        return;
    }
    SetChildActive(screwlBgTrans.Get(), currentPos, false);
    engine::Transform* place = screwPos->GetChild(currentPos);
    engine::Transform* trans = screw->GetTransform();
    TweenManager::TweenJumpTime(trans, place->Position(), kJumpPower, 1, kJumpTime, false);
    TweenManager::TweenScale(trans, 1, kJumpTime).SetEase(engine::Ease::OutBack).OnComplete([this, place] {
        wrenchControl->GetGameObject()->SetActive(true);
        wrenchControl->ResetPos();
        glm::vec3 at = place->Position();
        wrenchControl->MoveTo({at.x, at.y}, [this] { holdable = true; });
    });
    screw->ResetPos();
}

void Lv0_Minigame0::OnPress(engine::PointerEventData&) {
    if (tutorial) tutorial->StopTutorial();
    if (!holdable) return;
    TingLoop(true);
    wrenchControl->PlayAnim();
    if (ScrewControl* screw = CurrentScrew()) screw->PlayAnim();
    ParticleSystemCallMaster::RemoveParticle(wrenchPar);
    wrenchPar = ParticleSystemCallMaster::PlayParticle(wrenchControl->GetTransform(), "Wrech eff", {0.5f, 0.5f},
                                                       {0, 0});
}

void Lv0_Minigame0::OnRelease(engine::PointerEventData&) {
    TingLoop(false);
    if (tutorial) tutorial->StartTutorial();
    if (!holdable) return;
    wrenchControl->Pause();
    if (ScrewControl* screw = CurrentScrew()) screw->Pause();
    ParticleSystemCallMaster::StopParticle(wrenchPar);
}

void Lv0_Minigame0::ScrewDone() {
    TingLoop(false);
    holdable = false;
    ++currentPos;
    ParticleSystemCallMaster::StopParticle(wrenchPar);
    if (currentPos < int(screwsControl.size())) {
        StartScrew();
        return;
    }
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kEndWait, [this] {
        Lv0_MinigameDialog::PanelOut(objTrans.Get(), startPos, [this] {
            if (tutorial) tutorial->StopTutorial();
            Deactive();
            if (OnComplete) OnComplete();
        });
    }));
}

ScrewControl* Lv0_Minigame0::CurrentScrew() const {
    if (currentPos < 0 || currentPos >= int(screwsControl.size())) return nullptr;
    return screwsControl[size_t(currentPos)].Get();
}

}  // namespace Level0
