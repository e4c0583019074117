/*
 * Runs the cutting of the can's openings, one after another. Setup resets them and, once the can
 * is close, Bring moves a welder to the start of the current line and sets ready_. A press then
 * starts CutStep, which chains one short tween per step while holding_ is set; a release stops the
 * chain but keeps the finished steps in currentOrder_. FinishOpening drops the cut piece, advances
 * doorCutCount and calls Bring again, or FinishAll after the last opening, which puts the can back
 * and calls OnComplete.
 */
#include "src/levels/level5/Lv5_Session2.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayManager.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_Gameplay.h"

namespace Level5 {

void Lv5_Session2::Opening::Reflect(engine::Reflector& r) {
    r.Field("hole", hole);
    r.Field("partCutOut", partCutOut);
    r.Field("dashLine", dashLine);
    r.Field("cutLine", cutLine);
    r.Field("path", path);
    r.Field("welder", welder);
}

void Lv5_Session2::Reflect(engine::Reflector& r) {
    r.Field("level5Trans", level5Trans);
    r.Field("gameplay", gameplay);
    r.Field("session2", session2);
    r.Field("blockImage", blockImage);
    r.Field("touchAreaTrigger", touchAreaTrigger);
    r.Field("openings", openings);
    r.Field("welderHidePos", welderHidePos);
    r.Field("partCutOutHidePos", partCutOutHidePos);
    r.Field("closerLook", closerLook);
}

void Lv5_Session2::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "openings", 3, "opening of the can", openings.size(), "opening");
}

void Lv5_Session2::OnDestroy() {
    // The listeners and the tween callbacks capture this, so both are taken away before the object
    // goes. The tweens are killed only if the tween system still exists.
    Listen(false);
    closerLook.Stop();
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    if (level5Trans) tweens->Kill(level5Trans.Get());
    for (const Opening& opening : openings) {
        if (opening.welder) tweens->Kill(opening.welder.Get());
        if (opening.partCutOut) tweens->Kill(opening.partCutOut->GetTransform());
    }
}

int Lv5_Session2::StepsDone(int k) const {
    return k >= 0 && k < int(currentOrder_.size()) ? currentOrder_[size_t(k)] : 0;
}

void Lv5_Session2::Setup() {
    if (session2) session2->SetActive(true);
    doorCutCount = 0;
    // Must come before the loop, because ShowProgress reads these counts: at 0 steps the dashed
    // line is full and the cut line empty.
    currentOrder_.assign(openings.size(), 0);
    UserData::Level5* record = Lv5_Gameplay::Record();
    int color = record ? record->bodyColor : 0;
    for (size_t k = 0; k < openings.size(); ++k) {
        const Opening& opening = openings[k];
        if (opening.partCutOut && gameplay && color >= 0 && color < int(gameplay->colors.size()))
            opening.partCutOut->SetColor(gameplay->colors[size_t(color)]);
        SetActive(opening.partCutOut.Get(), false);
        SetActive(opening.hole.Get(), false);
        ShowProgress(int(k));
        SetActive(opening.dashLine.Get(), false);
        SetActive(opening.cutLine.Get(), false);
        if (!opening.welder) continue;
        // Only the first welder waits at the hide position. The later ones stay inactive until
        // Bring swaps them in.
        if (k == 0 && welderHidePos) opening.welder->SetPosition(welderHidePos->Position());
        if (k > 0) opening.welder->GetGameObject()->SetActive(false);
    }
    // Taken before any shaking, since StopShake puts the level back here each time. A place
    // recorded during a shake would leave the level displaced.
    if (level5Trans) levelOriginalPos_ = level5Trans->Position();
    Listen(true);
    // The welders come once the can is close enough for the child to follow them.
    closerLook.BringCloser([this] { Bring(0); });
}

void Lv5_Session2::Listen(bool on) {
    engine::EventTrigger* trigger = touchAreaTrigger.Get();
    if (!trigger) return;
    using Type = engine::EventTriggerType;
    // Old listeners are removed even when switching on, so a repeated Setup does not make one
    // press call StartCutting twice.
    if (down_) Zav::Common::Master::RemoveEventTriggerListener(trigger, Type::PointerDown, down_);
    if (up_) Zav::Common::Master::RemoveEventTriggerListener(trigger, Type::PointerUp, up_);
    down_ = up_ = {};
    if (!on) return;
    down_ = Zav::Common::Master::AddEventTriggerListener(trigger, Type::PointerDown, [this](auto&) { StartCutting(); });
    up_ = Zav::Common::Master::AddEventTriggerListener(trigger, Type::PointerUp, [this](auto&) { Released(); });
}

void Lv5_Session2::Bring(int k) {
    ready_ = false;
    if (k >= Count()) return;
    if (blockImage) blockImage->SetActive(true);
    const Opening& opening = openings[size_t(k)];
    engine::Transform* last = openings[size_t(std::max(k - 1, 0))].welder.Get();
    glm::vec3 start = opening.path ? opening.path->GetPos(0.f) : glm::vec3(0);
    if (!last || !opening.welder) {
        engine::Log::Warning("Lv5_Session2: opening {} has no welder", k);
        return;
    }
    TweenManager::TweenMoveTime(last, start, kWelderMoveSeconds, false).OnComplete([this, k, last, start] {
        const Opening& now = openings[size_t(k)];
        // Two openings may share one welder, which must then stay visible.
        if (last != now.welder.Get()) last->GetGameObject()->SetActive(false);
        now.welder->SetPosition(start);
        now.welder->GetGameObject()->SetActive(true);
        SetWelderLooks(k, false);
        if (blockImage) blockImage->SetActive(false);
        SetActive(now.partCutOut.Get(), true);
        SetActive(now.cutLine.Get(), true);
        SetActive(now.dashLine.Get(), true);
        // Set last, so a press during the journey is ignored by StartCutting.
        ready_ = true;
    });
}

void Lv5_Session2::StartCutting() {
    // Once the last opening is cut, there is nothing left to cut.
    if (!ready_ || holding_ || doorCutCount >= Count()) return;
    // Has to be set before CutStep, which returns at once when nothing is held.
    holding_ = true;
    SetWelderLooks(doorCutCount, true);
    if (level5Trans)
        engine::tween::Shake(level5Trans.Get(), kShakeSeconds, kShakeStrength * CanvasScale(), 20, 90, false, false);
    CutStep(doorCutCount);
}

void Lv5_Session2::StopCutting() {
    if (!holding_) return;
    holding_ = false;
    if (doorCutCount < Count()) {
        const Opening& opening = openings[size_t(doorCutCount)];
        // The step under way is given up; the next press starts it again from its beginning.
        if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && opening.welder) tweens->Kill(opening.welder.Get());
        // The place follows from the whole steps done: after 12 of 30, a release during the
        // thirteenth puts the welder back at 12 / 30 = 0.4 of the path.
        if (opening.welder && opening.path)
            opening.welder->SetPosition(opening.path->GetPos(float(StepsDone(doorCutCount)) / kTotalPoint));
        SetWelderLooks(doorCutCount, false);
    }
    StopShake();
}

void Lv5_Session2::Released() {
    // Easy touch: a tap starts the welder and it cuts on by itself until its opening is done.
    if (GameSettings::Current().easyTouch) return;
    StopCutting();
}

void Lv5_Session2::StopShake() {
    if (!level5Trans) return;
    // The shake is killed before the position is restored, because a running tween would write its
    // own offset over it.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(level5Trans.Get());
    level5Trans->SetPosition(levelOriginalPos_);
}

void Lv5_Session2::CutStep(int k) {
    // A step goes on only while the hold lasts and k is still the current opening, so a late
    // callback cannot cut another one.
    if (!holding_ || k != doorCutCount || k >= Count()) return;
    int s = currentOrder_[size_t(k)];
    // Reached after the thirtieth step, about 2.4 seconds of holding in total at 0.08 seconds a
    // step. An opening without a welder or a path counts as cut at the first press.
    if (s >= kTotalPoint) return FinishOpening(k);
    const Opening& opening = openings[size_t(k)];
    if (!opening.welder || !opening.path) return FinishOpening(k);
    glm::vec3 to = opening.path->GetPos(float(s + 1) / kTotalPoint);
    TweenManager::TweenMoveTime(opening.welder.Get(), to, kStepSeconds, false).OnComplete([this, k] {
        // The count grows only when the tween has completed, then the lines are redrawn and the
        // next step begins from here. Stars appear at steps 5, 10 and so on up to 30.
        ++currentOrder_[size_t(k)];
        ShowProgress(k);
        const Opening& now = openings[size_t(k)];
        if (currentOrder_[size_t(k)] % 5 == 0) ParticleSystemCallMaster::PlayParticle(now.welder.Get(), "Big star up");
        CutStep(k);
    });
}

void Lv5_Session2::ShowProgress(int k) {
    const Opening& opening = openings[size_t(k)];
    // After 12 steps the cut line is filled to 0.4 and the dashed line to 0.6, so together they
    // cover the whole line.
    float cut = float(StepsDone(k)) / kTotalPoint;
    if (opening.dashLine) opening.dashLine->SetFillAmount(1 - cut);
    if (opening.cutLine) opening.cutLine->SetFillAmount(cut);
}

void Lv5_Session2::FinishOpening(int k) {
    // With both flags down, a release finds nothing to stop and a press starts nothing until Bring
    // has set up the next opening.
    holding_ = false;
    ready_ = false;
    SetWelderLooks(k, false);
    StopShake();
    const Opening& opening = openings[size_t(k)];
    if (opening.hole) ParticleSystemCallMaster::PlayParticle(opening.hole.Get(), "Big star up");
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayTingSound();
    if (blockImage) blockImage->SetActive(true);
    SetActive(opening.hole.Get(), true);
    SetActive(opening.cutLine.Get(), false);
    SetActive(opening.dashLine.Get(), false);
    auto next = [this, k] {
        // Fallen off the screen: gone, so that it cannot show again when the can goes back to its place.
        SetActive(openings[size_t(k)].partCutOut.Get(), false);
        // Advanced only after the piece has fallen, so until then Current() still names the
        // opening just cut. With three openings, the third makes the count 3 and leads to
        // FinishAll.
        ++doorCutCount;
        if (doorCutCount == Count()) return FinishAll();
        Bring(doorCutCount);
    };
    // Without a piece there is no fall to wait for, so the next opening follows at once.
    if (!opening.partCutOut) return next();
    engine::Transform* piece = opening.partCutOut->GetTransform();
    glm::vec3 to = piece->Position();
    // The piece lands up to 60 canvas units to either side, scaled to world units, so the pieces
    // do not all fall in the same line.
    to.x += engine::Random::Range(-kDropSpread, kDropSpread) * CanvasScale();
    if (partCutOutHidePos) to.y = partCutOutHidePos->Position().y;
    TweenManager::TweenJumpTime(piece, to, kDropPower * CanvasScale(), 1, kDropSeconds, false).OnComplete(next);
}

void Lv5_Session2::FinishAll() {
    // Touches are no longer needed, and the can is about to move back.
    Listen(false);
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    if (gameplay && gameplay->canHouse)
        ParticleSystemCallMaster::PlayParticle(gameplay->canHouse->GetTransform(), "Big star up");
    engine::Transform* welder = openings.empty() ? nullptr : openings.back().welder.Get();
    auto done = [this, welder = engine::Ref<engine::Transform>(welder)] {
        // Gone off the screen, for good.
        if (welder) welder->GetGameObject()->SetActive(false);
        // The ending is a chain: the welder leaves, the can goes back, the block is lifted, and
        // only then is OnComplete called. With no welder or no hide position, the chain starts
        // here directly.
        closerLook.PutBack([this] {
            if (blockImage) blockImage->SetActive(false);
            if (OnComplete) OnComplete();
        });
    };
    if (!welder || !welderHidePos) return done();
    glm::vec3 to = welder->Position();
    to.y = welderHidePos->Position().y;
    TweenManager::TweenMoveTime(welder, to, kWelderMoveSeconds, false).OnComplete(done);
}

void Lv5_Session2::SetWelderLooks(int k, bool cutting) {
    if (k < 0 || k >= Count() || !openings[size_t(k)].welder) return;
    engine::Image* picture = openings[size_t(k)].welder->GetGameObject()->GetComponentInChildren<engine::Image>();
    const Lv5_SourcesSO* sources = gameplay ? gameplay->sources.get() : nullptr;
    // Picture 1 is for cutting and 0 for rest, so both must exist before either is used. The sound
    // below is switched even when the picture cannot be.
    if (picture && sources && sources->welderSprite.size() > 1) picture->SetSprite(sources->welderSprite[cutting ? 1 : 0]);
    SoundPlayer* sounds = AudioPlayer::SoundGlobalI();
    if (!sounds) return;
    if (cutting)
        sounds->PlayWelderSound();
    else
        sounds->StopWelderSound();
}

float Lv5_Session2::CanvasScale() const { return GameplayManager::CanvasScale(); }

}  // namespace Level5
