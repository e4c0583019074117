/*
 * Runs a painting scene from choosing a colour to spraying it on. Setup flies the gun in, then a
 * chain of tween callbacks opens the pop-up and the lid, offers the paints, pours the chosen one,
 * closes up and reaches StartSpraying. From there the pointer handlers move the gun and restore
 * the scratch layer, until GunUp finds little enough unpainted and calls Finish. The handlers go
 * by phase_, color_ carries the choice through to the end, and Guard drops callbacks left from an
 * earlier Setup.
 */
#include "src/gameplay/PaintSession.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/gameplay/AuthoredCounts.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayBase.h"

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

// Named apart: the game's files are compiled in batches, where file-local names must not repeat.
namespace paint {

// Times here are in seconds. The lid and the poured option tip by the same angle but over
// different times.
constexpr float kPopUpSeconds = 0.5f;
constexpr float kLidSlideSeconds = 1;
// Canvas units the lid's picture slides off the bucket before the lid lifts (and back when it closes).
constexpr float kLidSlide = 100;
constexpr float kTipSeconds = 1;
constexpr float kTipAngle = 60;
constexpr float kPourTipSeconds = 0.5f;
constexpr float kPourSeconds = 1;
constexpr float kOptionBackDelay = 0.5f;
constexpr float kOptionBackSeconds = 0.5f;
constexpr float kPopUpCloseDelay = 1;
constexpr float kGunHintDelay = 4;
constexpr float kCompleteDelay = 1;

// Does nothing when no tween system is current or the target is null, so callers need not test
// either.
void KillTweensOf(const engine::Object* target) {
    if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && target) tweens->Kill(target);
}

// An index outside the list leaves the image's colour alone; that includes -1, the value of color_
// before a paint is chosen.
void Tint(engine::Image* image, const std::vector<engine::Color>& colors, int index) {
    if (image && index >= 0 && index < int(colors.size())) image->SetColor(colors[size_t(index)]);
}

}  // namespace paint

}  // namespace

void PaintSession::Reflect(engine::Reflector& r) {
    r.Field("root", root);
    r.Field("w_paintGunTrans", w_paintGunTrans);
    r.Field("w_sprayPoint", w_sprayPoint);
    r.Field("w_waterImage", w_waterImage);
    r.Field("w_openDialogPos", w_openDialogPos);
    r.Field("w_paintGunEffect", w_paintGunEffect);
    r.Field("w_scratchManager", w_scratchManager);
    r.Field("w_paintGuntPos", w_paintGuntPos);
    r.Field("frameBg", frameBg);
    r.Field("m_waterImage", m_waterImage);
    r.Field("m_dropArea", m_dropArea);
    r.Field("m_headTrans", m_headTrans);
    r.Field("m_headImageTrans", m_headImageTrans);
    r.Field("m_headPos", m_headPos);
    r.Field("m_paintShovelPos", m_paintShovelPos);
    r.Field("listPaintColor", listPaintColor);
    r.Field("listPaintOp", listPaintOp);
}

// The counts match the child indices used below: gun places 0 and 1, lid places 0 to 2, pouring
// place 0. At run time a missing place is not fatal, since the step that needs it is passed over.
void PaintSession::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "w_paintGuntPos", 2, "gun place", w_paintGuntPos.Get());
    CheckChildCount(faults, "m_headPos", 3, "lid place", m_headPos.Get());
    CheckChildCount(faults, "m_paintShovelPos", 1, "pouring place", m_paintShovelPos.Get());
    CheckCount(faults, "listPaintOp", 3, "option", listPaintOp.size(), "paint option");
}

// The spray sound plays on the shared sound player rather than on this object, so a session
// destroyed in mid-spray has to stop it here.
void PaintSession::OnDestroy() {
    gunHint_.reset();
    if (SoundPlayer* sounds = spraying_ ? AudioPlayer::SoundGlobalI() : nullptr) sounds->StopSpraySound();
}

void PaintSession::Setup(Settings settings) {
    settings_ = std::move(settings);
    // Makes callbacks from an earlier run stale. It has to happen before the first Guard below,
    // which records the new number.
    ++run_;
    color_ = -1;
    phase_ = Phase::PopUp;
    gunMoving_ = true;
    drag_.reset();
    if (root) root->SetActive(true);
    SetActive(frameBg.Get(), false);
    if (listPaintColor) listPaintColor->SetActive(false);
    if (w_scratchManager) {
        SetActive(w_scratchManager.Get(), true);
        // The gun owns the pointer; the layer only takes the strokes at its spray.
        w_scratchManager->SetInputEnabled(false);
        // The layer's object is active but the surface stays disabled until StartSpraying has
        // given it a sprite and filled it.
        w_scratchManager->SetEnabled(false);
    }
    SetActive(w_waterImage.Get(), false);
    engine::RectTransform* gun = w_paintGunTrans.Get();
    if (!gun) return engine::Log::Warning("PaintSession: no paint gun; nothing to paint with");
    gun->GetGameObject()->SetActive(true);
    GunTakesInput(false);
    // Child 0 is where the gun enters from and leaves to, child 1 its resting place. If either is
    // missing, the gun stays where it stands and the pop-up opens at once.
    engine::Transform* from = Child(w_paintGuntPos, 0);
    engine::Transform* to = Child(w_paintGuntPos, 1);
    if (!from || !to) return OpenPopUp();
    TweenManager::TweenMoveVelocity(gun, from->Position(), to->Position(), kGunSpeed, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(Guard([this] { OpenPopUp(); }));
}

void PaintSession::OpenPopUp() {
    engine::RectTransform* frame = frameBg.Get();
    if (!frame) return ChoosePaint();
    frame->GetGameObject()->SetActive(true);
    // The bucket starts empty and the lid shut and straight, whatever an earlier run left; Pour
    // shows the paint again.
    SetActive(m_waterImage.Get(), false);
    if (engine::Transform* closed = Child(m_headPos, 0); closed && m_headTrans) {
        m_headTrans->SetPosition(closed->Position());
        m_headTrans->SetLocalEulerAngles({0, 0, 0});
    }
    if (w_openDialogPos) frame->SetPosition(w_openDialogPos->Position());
    // The move and the scale take the same 0.5 s, so only the scale carries the next step.
    TweenManager::TweenMoveTime(frame, {0, 0, 0}, paint::kPopUpSeconds);
    TweenManager::TweenScaleTime(frame, {0, 0, 0}, {1, 1, 0}, paint::kPopUpSeconds).OnComplete(Guard([this] { OpenLid(); }));
}

// Slides the lid's picture off, lifts the lid, then takes it aside. Each stage starts from the
// completion of the one before, and a missing part goes straight to the choice of paint.
void PaintSession::OpenLid() {
    engine::RectTransform* picture = m_headImageTrans.Get();
    engine::Transform* lifted = Child(m_headPos, 1);
    engine::Transform* aside = Child(m_headPos, 2);
    if (!picture || !m_headTrans || !lifted || !aside) return ChoosePaint();
    TweenManager::TweenMoveAnchorTime(picture, {0, 0}, {paint::kLidSlide, 0}, paint::kLidSlideSeconds)
        .OnComplete(Guard([this, lifted, aside] {
            TweenManager::TweenMoveVelocity(m_headTrans.Get(), lifted->Position(), kLidSpeed, false)
                .OnComplete(Guard([this, aside] {
                    // The tip runs beside the move and nothing waits for it; the paint list opens
                    // when the move ends.
                    TweenManager::TweenRotate(m_headTrans.Get(), {0, 0, paint::kTipAngle}, paint::kTipSeconds);
                    TweenManager::TweenMoveVelocity(m_headTrans.Get(), aside->Position(), kLidSpeed, false)
                        .OnComplete(Guard([this] { ChoosePaint(); }));
                }));
        }));
}

void PaintSession::ChoosePaint() {
    GameplayBase* script = settings_.script.Get();
    if (!script) return engine::Log::Warning("PaintSession: no gameplay script to open the paint list");
    phase_ = Phase::Choosing;
    std::vector<engine::EventTrigger*> options;
    // Empty entries are kept as null, so an option's index still matches its entry in listPaintOp,
    // colors and paintedSprites.
    for (const auto& option : listPaintOp) options.push_back(option.Get());
    engine::RectTransform* target = m_dropArea ? m_dropArea.Get() : nullptr;
    // Without a drop area, the bucket's paint image serves as the target.
    if (!target && m_waterImage) target = m_waterImage->GetGameObject()->GetRectTransform();
    glm::vec2 place = target ? glm::vec2(target->Position()) : glm::vec2(0);
    auto dragTo = std::make_shared<DragTo>();
    // A poured option stays where it was let go, to tip its paint in from there.
    dragTo->isResetPos = false;
    // This callback takes arguments, so Guard cannot wrap it; the run number is captured and
    // compared by hand. Options let go outside the target are ignored.
    drag_ = script->DragOptions(target, {place}, listPaintColor.Get(), options, settings_.pictures, nullptr,
                                [this, run = run_](int option, bool inside, int) {
                                    if (run == run_ && inside) Pour(option);
                                },
                                true, kOptionDragScale, dragTo);
}

void PaintSession::Pour(int option) {
    phase_ = Phase::Pouring;
    // Kept for the whole run: it later picks the bucket's tint, the spray's colour, the painted
    // sprite and the value given to onPainted.
    color_ = option;
    if (drag_) drag_->isLock = true;
    if (m_waterImage) ParticleSystemCallMaster::PlayParticle(m_waterImage->GetTransform(), "Big star up");
    if (settings_.onChosen) settings_.onChosen(option);
    // The choice stands even if the option or the pouring place is missing; just the pouring is
    // skipped.
    engine::Transform* paint = option < int(listPaintOp.size()) && listPaintOp[size_t(option)]
                                   ? listPaintOp[size_t(option)]->GetTransform()
                                   : nullptr;
    engine::Transform* spout = Child(m_paintShovelPos, 0);
    if (!paint || !spout) return CloseLid();
    TweenManager::TweenMoveVelocity(paint, spout->Position(), kLidSpeed, false).OnComplete(Guard([this, paint] {
        TweenManager::TweenRotate(paint, {0, 0, paint::kTipAngle}, paint::kPourTipSeconds).OnComplete(Guard([this, paint] {
            if (engine::Image* inBucket = m_waterImage.Get()) {
                SetActive(inBucket, true);
                paint::Tint(inBucket, settings_.colors, color_);
                // The gun's own paint appears, in the same colour, when the bucket has finished
                // filling.
                AnimationSheet::AnimationSheetManager::PlayAnimationTime(inBucket, settings_.pourFrames, paint::kPourSeconds, this, nullptr,
                                                         Guard([this] {
                                                             SetActive(w_waterImage.Get(), true);
                                                             paint::Tint(w_waterImage.Get(), settings_.colors, color_);
                                                         }),
                                                         false, 1);
            }
            // Starts together with the fill. The option waits 0.5 s and takes 0.5 s to return, so
            // the lid begins to close after about 1 s, as the 1 s fill ends.
            StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(paint::kOptionBackDelay, Guard([this, paint] {
                // Turn, scale and move share one duration, so the move's completion stands for all
                // three.
                TweenManager::TweenRotate(paint, {0, 0, 0}, paint::kOptionBackSeconds);
                TweenManager::TweenScaleTime(paint, {1, 1, 1}, paint::kOptionBackSeconds);
                TweenManager::TweenMoveTime(paint, {0, 0, 0}, paint::kOptionBackSeconds)
                    .OnComplete(Guard([this] { CloseLid(); }));
            })));
        }));
    }));
}

// Brings the lid back by way of the lifted place, so it comes down onto the bucket from there. It
// is straightened at once, while its picture slides back during the move.
void PaintSession::CloseLid() {
    engine::Transform* closed = Child(m_headPos, 0);
    engine::Transform* lifted = Child(m_headPos, 1);
    if (!m_headTrans || !closed || !lifted) return ClosePopUp();
    m_headTrans->SetLocalEulerAngles({0, 0, 0});
    if (m_headImageTrans) TweenManager::TweenMoveAnchorTime(m_headImageTrans.Get(), {0, 0}, paint::kLidSlideSeconds);
    TweenManager::TweenMoveVelocity(m_headTrans.Get(), lifted->Position(), kLidSpeed, false)
        .OnComplete(Guard([this, closed] {
            TweenManager::TweenMoveVelocity(m_headTrans.Get(), closed->Position(), kLidSpeed, false)
                .OnComplete(Guard([this] { ClosePopUp(); }));
        }));
}

void PaintSession::ClosePopUp() {
    if (listPaintColor) GameplayBase::CloseList(listPaintColor->GetTransform());
    // The list is closed first and the frame stays for another second before it shrinks. Spraying
    // starts after the shrink, or straight after the wait if there is no frame.
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(paint::kPopUpCloseDelay, Guard([this] {
        engine::RectTransform* frame = frameBg.Get();
        if (!frame) return StartSpraying();
        if (w_openDialogPos)
            TweenManager::TweenMoveTime(frame, w_openDialogPos->Position(), paint::kPopUpSeconds, false);
        TweenManager::TweenScaleTime(frame, {1, 1, 0}, {0, 0, 0}, paint::kPopUpSeconds).OnComplete(Guard([this] {
            SetActive(frameBg.Get(), false);
            StartSpraying();
        }));
    })));
}

void PaintSession::StartSpraying() {
    // The range checks cover a run without a chosen paint, where color_ is -1, and lists shorter
    // than the options. The effect and the layer then keep what they had.
    if (w_paintGunEffect && color_ >= 0 && color_ < int(settings_.colors.size()))
        w_paintGunEffect->StartColor() = engine::ColorRange{settings_.colors[size_t(color_)]};
    engine::ScratchSurface* layer = w_scratchManager.Get();
    if (layer && color_ >= 0 && color_ < int(settings_.paintedSprites.size()))
        layer->SetSprite(settings_.paintedSprites[size_t(color_)]);
    // The sprite is set before this one-frame wait, so it is in place when Fill runs. Restore mode
    // follows the fill, so that the strokes bring the picture back.
    StartRoutine(Zav::Common::DelayCallMaster::WaitForFrame(Guard([this] {
        if (engine::ScratchSurface* surface = w_scratchManager.Get()) {
            surface->SetEnabled(true);
            surface->Fill();
            surface->SetMode(engine::ScratchSurface::Mode::Restore);
        }
        engine::EventTrigger* trigger = w_paintGunTrans ? w_paintGunTrans->GetComponent<engine::EventTrigger>() : nullptr;
        if (!trigger) return engine::Log::Warning("PaintSession: the paint gun has no pointer trigger");
        // The trigger outlives a run, so a second Setup would otherwise leave two sets of
        // handlers. Other listeners for these three events go as well.
        Master::RemoveAllEventTriggerListener(trigger, Type::PointerDown);
        Master::RemoveAllEventTriggerListener(trigger, Type::PointerUp);
        Master::RemoveAllEventTriggerListener(trigger, Type::Drag);
        Master::AddEventTriggerListener(trigger, Type::PointerDown, [this](engine::PointerEventData& e) { GunDown(e); });
        Master::AddEventTriggerListener(trigger, Type::Drag, [this](engine::PointerEventData& e) { GunDrag(e); });
        Master::AddEventTriggerListener(trigger, Type::PointerUp, [this](engine::PointerEventData&) { GunUp(); });
        // The handlers ignore events in other phases, so the phase changes before the gun starts
        // to take input.
        phase_ = Phase::Spraying;
        gunMoving_ = false;
        GunTakesInput(true);
        gunHint_ = std::make_unique<Tutorial::TutorialBlink>(this, w_paintGunTrans.Get(), paint::kGunHintDelay,
                                                             Tutorial::TutorialBlink::Type::Scale);
        gunHint_->StartTutorial();
    })));
}

void PaintSession::GunDown(engine::PointerEventData& eventData) {
    if (phase_ != Phase::Spraying) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayNotiSound();
    if (gunHint_) gunHint_->StopTutorial();
    engine::Transform* gun = w_paintGunTrans.Get();
    // A press on the gun flying back takes it where it is.
    paint::KillTweensOf(gun);
    // Cleared by hand, because a killed flight cannot be relied on to reach the completion that
    // would clear it.
    gunMoving_ = false;
    // Remembers how far the gun stood from the pointer, so it does not jump to the finger. With
    // the gun at x 5 and the press at 3 the offset is 2, and a drag to 7 puts the gun at 9.
    if (auto pointer = Zav::ActionLib::PointerWorld(eventData))
        gunOffset_ = gun->Position() - glm::vec3(*pointer, gun->Position().z);
    if (w_paintGunEffect) w_paintGunEffect->Play();
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySpraySound();
    spraying_ = true;
}

void PaintSession::GunDrag(engine::PointerEventData& eventData) {
    // A drag counts only after an accepted press, so one that began before spraying opened does
    // not move the gun.
    if (phase_ != Phase::Spraying || !spraying_) return;
    engine::Transform* gun = w_paintGunTrans.Get();
    auto pointer = Zav::ActionLib::PointerWorld(eventData);
    if (!pointer) return;
    gun->SetPosition({pointer->x + gunOffset_.x, pointer->y + gunOffset_.y, gun->Position().z});
    engine::ScratchSurface* layer = w_scratchManager.Get();
    // Drawn after the move, so the stroke falls at the gun's new position; without a spray point
    // the gun's own position is used.
    if (layer) layer->StrokeAtWorld(w_sprayPoint ? w_sprayPoint->Position() : gun->Position());
}

void PaintSession::GunUp() {
    // Also ignores a release without an accepted press, which would otherwise stop a sound and end
    // a stroke that never began.
    if (phase_ != Phase::Spraying || !spraying_) return;
    spraying_ = false;
    if (w_paintGunEffect) w_paintGunEffect->Stop();
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->StopSpraySound();
    engine::ScratchSurface* layer = w_scratchManager.Get();
    if (layer) layer->EndStroke();
    // The erased share falls as strokes restore the picture, and it is checked on release, not
    // during a drag. Finish sends the gun back itself, hence the return.
    if (layer && layer->ErasedFraction() < kDoneUnpainted) return Finish();
    GunBack();
}

void PaintSession::GunBack() {
    // Finish sets Done before calling here, so the last flight goes out to child 0 and the earlier
    // ones to the resting place, child 1.
    engine::Transform* rest = Child(w_paintGuntPos, phase_ == Phase::Done ? 0 : 1);
    if (!rest) return;
    gunMoving_ = true;
    TweenManager::TweenMoveVelocity(w_paintGunTrans.Get(), rest->Position(), kGunSpeed, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(Guard([this] {
            gunMoving_ = false;
            if (phase_ != Phase::Done) {
                // Back at rest with work left, the hint starts again, since GunDown had stopped
                // it.
                if (gunHint_) gunHint_->StartTutorial();
                return;
            }
            if (root) root->SetActive(false);
            if (settings_.house) ParticleSystemCallMaster::PlayParticle(settings_.house.Get(), "Big star bling",
                                                                        {0.5f, 0.5f}, {0, 0});
            GameplayBase* script = settings_.script.Get();
            if (!script) return;
            // The wait runs on the script, so it does not depend on this session staying active
            // once root is off. The callback is copied, so a new Setup within that second does not
            // change it.
            script->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(paint::kCompleteDelay, [onComplete = settings_.onComplete] {
                if (onComplete) onComplete();
            }));
        }));
}

void PaintSession::Finish() {
    // Set first: it shuts the pointer handlers and tells GunBack which place to fly to.
    phase_ = Phase::Done;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    if (gunHint_) gunHint_->StopTutorial();
    GunTakesInput(false);
    if (engine::ScratchSurface* layer = w_scratchManager.Get()) {
        layer->SetInputEnabled(false);
        SetActive(layer, false);
    }
    // Runs with the layer already hidden and the gun still to leave; onComplete follows only after
    // the flight and a further second.
    if (settings_.onPainted) settings_.onPainted(color_);
    GunBack();
}

// Switches the gun picture's raycast target, which keeps presses off the gun while its listeners
// stay registered.
void PaintSession::GunTakesInput(bool takes) {
    if (auto* picture = w_paintGunTrans ? w_paintGunTrans->GetComponent<engine::Image>() : nullptr)
        picture->SetRaycastTarget(takes);
}

// Wraps a step so that it runs only if the session still exists and Setup has not been called
// since. A tween from run 1 that ends after a second Setup holds 1 against a run_ of 2, so its
// step is dropped. Tween and wait callbacks that touch this session should go through here.
std::function<void()> PaintSession::Guard(std::function<void()> f) {
    return [self = engine::Ref<PaintSession>(this), run = run_, f = std::move(f)] {
        if (self && self->run_ == run) f();
    };
}

// Null for a missing parent or an index without a child, which lets each step test its places and
// move on when one is absent.
engine::Transform* PaintSession::Child(const engine::Ref<engine::Transform>& parent, int index) const {
    return parent && index >= 0 && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}
