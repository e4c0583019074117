#include "src/levels/level0/Lv0_Minigame1.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"

namespace Level0 {

namespace {

// Seconds without a tap before the hammer pulses.
constexpr float kHintDelay = 4;
// A nail's hop to the centre: height in world units, and seconds (also those of its growing in).
constexpr float kJumpPower = 2;
constexpr float kJumpTime = 0.5f;
// Seconds before the next nail comes, and between the last nail and the panel's exit.
constexpr float kNextWait = 0.5f;
constexpr float kEndWait = 1;
// The close-up's shake on every strike: seconds, canvas units, moves per second, degrees.
constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 30;
constexpr int kShakeVibrato = 100;
constexpr float kShakeRandomness = 180;

SoundPlayer* Sound() { return AudioPlayer::SoundGlobalI(); }

}  // namespace

void Lv0_Minigame1::Reflect(engine::Reflector& r) {
    r.Field("objTrans", objTrans, engine::FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, engine::FieldFlags::Required);
    r.Field("bgMove", bgMove, engine::FieldFlags::Required);
    r.Field("nailBgTrans", nailBgTrans, engine::FieldFlags::Required);
    r.Field("nailsControl", nailsControl, engine::FieldFlags::Required);
    r.Field("hammerControl", hammerControl, engine::FieldFlags::Required);
    r.Field("hammerStartPos", hammerStartPos, engine::FieldFlags::Required);
    r.Field("centerPos", centerPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv0_Minigame1::Init() {
    if (!objTrans || !hammerControl || !bgMove || !centerPos || !eventTrigger) {
        engine::Log::Warning("Lv0_Minigame1: the panel, the hammer, the close-up, the centre or the touch area is "
                             "missing");
        return;
    }
    startPos = objTrans->AnchoredPosition();
    tutorial = std::make_unique<Tutorial::TutorialBlink>(this, hammerControl->GetTransform(), kHintDelay,
                                                         Tutorial::TutorialBlink::Type::Scale);
    ResetGame();
    Lv0_MinigameDialog::PanelIn(objTrans.Get(), [this] { StartNail(); });
    using Zav::Common::Master;
    Master::RemoveAllEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerClick);
    // A replay must not add a second tap handler.
    Master::RemoveEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerDown, this,
                                       &Lv0_Minigame1::OnTap);
    Master::AddEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerDown, this,
                                    &Lv0_Minigame1::OnTap);
}

void Lv0_Minigame1::Deactive() {
    if (objTrans) objTrans->GetGameObject()->SetActive(false);
}

void Lv0_Minigame1::ResetGame() {
    OnComplete = nullptr;
    clickable = false;
    currentPos = 0;
    objTrans->GetGameObject()->SetActive(true);
    bgMove->SetAnchoredPosition({0, 0});
    int style = WindowStyle();
    for (int i = 0; i < bgMove->ChildCount(); ++i) SetChildActive(bgMove.Get(), i, i == style);
    for (const auto& nail : nailsControl) {
        if (nail) nail->SetDefault();
    }
    for (int i = 0; nailBgTrans && i < nailBgTrans->ChildCount(); ++i) SetChildActive(nailBgTrans.Get(), i, true);
    hammerControl->GetGameObject()->SetActive(false);
    if (hammerStartPos) hammerControl->GetTransform()->SetPosition(hammerStartPos->Position());
    hammerControl->SetDefault();
    hammerControl->OnDown = [this] { Strike(); };
    hammerControl->OnComplete = [this] { NailDone(); };
    tutorial->StartTutorial();
}

void Lv0_Minigame1::StartNail() {
    engine::Transform* closeUp = WindowCloseUp();
    if (!CurrentNail() || !closeUp || currentPos >= closeUp->ChildCount()) {
        engine::Log::Warning("Lv0_Minigame1: nail {} or its place in the window close-up is missing", currentPos);
        return;
    }
    hammerControl->GetGameObject()->SetActive(true);
    hammerControl->ResetPos();
    glm::vec3 centre = centerPos->Position();
    hammerControl->MoveTo({centre.x, centre.y});
    glm::vec3 target = bgMove->Position() + (centre - closeUp->GetChild(currentPos)->Position());
    TweenManager::TweenMoveVelocity(bgMove.Get(), target, kSlideVelocity, false).OnComplete([this] { LandNail(); });
}

void Lv0_Minigame1::LandNail() {
    NailControl* nail = CurrentNail();
    if (!nail) return;
    SetChildActive(nailBgTrans.Get(), currentPos, false);
    engine::Transform* trans = nail->GetTransform();
    TweenManager::TweenJumpTime(trans, centerPos->Position(), kJumpPower, 1, kJumpTime, false);
    TweenManager::TweenScale(trans, 1, kJumpTime).SetEase(engine::Ease::OutBack).OnComplete([this] {
        clickable = true;
    });
    trans->SetParent(bgMove.Get());
}

void Lv0_Minigame1::OnTap(engine::PointerEventData&) {
    if (!clickable) return;
    if (SoundPlayer* sound = Sound()) sound->PlayBtnClickSound();
    hammerControl->PlayAnim();
    if (tutorial) tutorial->StartTutorial();
}

void Lv0_Minigame1::Strike() {
    if (SoundPlayer* sound = Sound()) sound->PlayTingSound();
    NailControl* nail = CurrentNail();
    if (!nail) return;
    nail->PlayAnim();
    TweenManager::TweenShake(bgMove.Get(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true, true);
    ParticleSystemCallMaster::RemoveParticle(hammerPar);
    hammerPar = ParticleSystemCallMaster::PlayParticle(nail->obj.Get(), "Hammer eff", {0.5f, 0.5f}, {0, 0});
}

void Lv0_Minigame1::NailDone() {
    clickable = false;
    ++currentPos;
    if (currentPos < int(nailsControl.size())) {
        StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kNextWait, [this] { StartNail(); }));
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

NailControl* Lv0_Minigame1::CurrentNail() const {
    if (currentPos < 0 || currentPos >= int(nailsControl.size())) return nullptr;
    return nailsControl[size_t(currentPos)].Get();
}

int Lv0_Minigame1::WindowStyle() { return LocalDataManager::Instance()->userData.level0.windowStyle; }

engine::Transform* Lv0_Minigame1::WindowCloseUp() const {
    int style = WindowStyle();
    if (!bgMove || style < 0 || style >= bgMove->ChildCount()) return nullptr;
    return bgMove->GetChild(style);
}

}  // namespace Level0
