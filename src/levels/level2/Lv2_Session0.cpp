/*
 * Runs the milk session as a chain in which each step starts the next from its completion
 * callback: the lid, the pipe pieces, the car, the valve, the milk's run and the pipes' exit.
 * Setup starts it after a wait, and PipesLeave ends it by hiding session0 and calling OnComplete.
 * Several steps pass over a missing object so that the chain goes on. The piece index ties the
 * parts together: entry i of waterTupeElement belongs to child i of frame.
 */
#include "src/levels/level2/Lv2_Session0.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Show.h"
#include "src/levels/level2/Lv2_Valve.h"

namespace Level2 {

namespace {

using Zav::Common::DelayCallMaster;

// World units per second of the bottle's lid and of the pipes leaving; of the pieces coming.
constexpr float kLidVelocity = 7;
constexpr float kPipeVelocity = 20;
// Seconds the milk takes through the pipes and out of them sideways.
constexpr float kPipeFillSeconds = 1;
constexpr float kPipeEmptySeconds = 0.5f;
constexpr float kLeaveDelay = 0.5f;

CloseUpPanel::Settings ValvePanel() {
    CloseUpPanel::Settings settings;
    settings.endWait = 0.5f;
    return settings;
}

Lv2_MilkCar* MilkCar(const engine::Ref<Lv2_Gameplay>& gameplay) { return gameplay ? gameplay->milkCar.Get() : nullptr; }

}  // namespace

Lv2_Session0::Lv2_Session0() : closeUp(*this, ValvePanel()) {}

void Lv2_Session0::Reflect(engine::Reflector& r) {
    r.Field("session0", session0);
    r.Field("water", water);
    r.Field("frame", frame, engine::FieldFlags::Required);
    r.Field("waterTupeElement", waterTupeElement, engine::FieldFlags::Required);
    r.Field("waterTupePos", waterTupePos, engine::FieldFlags::Required);
    r.Field("layerLid", layerLid);
    r.Field("lidObj", lidObj);
    r.Field("lidEndPos", lidEndPos);
    r.Field("miniGame", miniGame, engine::FieldFlags::Required);
    r.Field("valve", valve, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

// Dragging switches child 0 of a piece off and on as its marker, so a piece with no child is
// reported too.
void Lv2_Session0::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "waterTupeElement", kPipes, "pipe piece", waterTupeElement.size(), "piece");
    CheckChildCount(faults, "frame", kPipes, "pipe piece", frame.Get());
    CheckChildCount(faults, "waterTupePos", 3, "pipe position", waterTupePos.Get());
    for (const auto& piece : waterTupeElement)
        if (piece && piece->ChildCount() == 0) faults.Report({}, faults.PathOf(piece.Get()) + " has no marker");
}

void Lv2_Session0::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && lidObj) tweens->Kill(lidObj.Get());
}

void Lv2_Session0::Setup() {
    if (session0) session0->SetActive(true);
    if (water) water->SetFillAmount(0);
    DeactivateChildren(frame.Get());
    if (layerLid) layerLid->SetActive(false);
    // The pieces wait at child 0 of waterTupePos until LayPipes has them slide to child 1.
    for (const auto& piece : waterTupeElement)
        if (piece && PipePos(0)) piece->SetPosition(PipePos(0)->Position());
    if (miniGame) miniGame->GetGameObject()->SetActive(false);
    if (valve) valve->SetDefault();
    StartRoutine(DelayCallMaster::WaitAndDoIE(kStartWait, [this] { OpenBottle(); }));
}

void Lv2_Session0::OpenBottle() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayPopUp();
    if (!lidObj || !lidEndPos) return LayPipes();
    TweenManager::TweenMoveVelocity(lidObj.Get(), lidEndPos->Position(), kLidVelocity, false).OnComplete([this] {
        LayPipes();
    });
}

void Lv2_Session0::LayPipes() {
    PiecesToOutlines::Settings settings;
    // A missing piece still adds a null entry, so the indexes that come back in onBeginDrag and
    // onDropped fit waterTupeElement.
    for (const auto& piece : waterTupeElement)
        settings.parts.emplace_back(piece ? piece->GetGameObject()->GetComponent<engine::EventTrigger>() : nullptr);
    for (const engine::Ref<engine::Transform>& outline : ChildrenOf(frame.Get()))
        settings.outlines.emplace_back(dynamic_cast<engine::RectTransform*>(outline.Get()));
    settings.slideTo = PipePos(1);
    settings.slideSpeed = kPipeVelocity;
    settings.onBeginDrag = [this](int piece) { SetChildActive(waterTupeElement[size_t(piece)].Get(), 0, false); };
    settings.onDropped = [this](int piece, bool placed) { PipeDropped(piece, placed); };
    settings.onDone = [this] {
        // The valve opens only once the car has arrived, or at once when there is no car.
        if (Lv2_MilkCar* car = MilkCar(gameplay)) return car->GoIn([this] { OpenValve(); });
        OpenValve();
    };
    pipes.Start(*this, std::move(settings));
}

void Lv2_Session0::PipeDropped(int piece, bool placed) {
    engine::RectTransform* pipe = waterTupeElement[size_t(piece)].Get();
    // A missed piece has gone back to where it came to be taken, glowing again.
    SetChildActive(pipe, 0, !placed);
    if (!placed) return;
    if (piece == 1) pipe->SetAsFirstSibling();
    if (piece == 0 && layerLid) layerLid->SetActive(true);
    // The piece snaps to the outline of its own index: piece 1 goes to child 1 of frame.
    pipe->SetPosition(frame->GetChild(piece)->Position());
    // Once piece 0 has finished its animation the lid layer becomes its child, and so leaves with
    // it when PipesLeave moves the assembly.
    TweenManager::AnimShowObject(pipe, [this, piece] {
        if (piece == 0 && layerLid && !waterTupeElement.empty())
            layerLid->GetTransform()->SetParent(waterTupeElement[0].Get());
    });
    Sparkle(pipe);
}

// The valve is the one entry in the hold sequence. The reset lambda fills the sequence and the
// last lambda starts it, so the panel's Open decides when each happens.
void Lv2_Session0::OpenValve() {
    engine::Transform* hinted = valve ? valve->GetTransform() : nullptr;
    auto reset = [this] {
        HoldSequence::Pieces pieces;
        pieces.area = miniGame->GetGameObject()->GetComponent<engine::EventTrigger>();
        pieces.screws = {HoldDriven::Of(valve.Get())};
        pieces.hint = closeUp.Hint();
        holds.Reset(std::move(pieces));
        holds.OnDone = [this] {
            if (closeUp.Hint()) closeUp.Hint()->StopTutorial();
            Cheer(valve ? valve->GetTransform() : nullptr);
            // Discharge waits for the panel to close, so the milk does not start running behind
            // the pop-up.
            closeUp.Close([this] { Discharge(); });
        };
    };
    closeUp.Open(miniGame.Get(), {hinted}, reset, [this] { holds.Start(); });
}

// The car's lid goes in front for the pouring and PipesLeave takes it away again. With no water
// image there is nothing to pour, so filling the tank is passed over as well.
void Lv2_Session0::Discharge() {
    if (Lv2_MilkCar* car = MilkCar(gameplay)) car->ShowFrontLayer(true, false);
    if (!water) return PipesLeave();
    TweenManager::TweenFillImageTime(water.Get(), 0, 1, kPipeFillSeconds).OnComplete([this] { FillTank(); });
}

void Lv2_Session0::FillTank() {
    Lv2_MilkCar* car = MilkCar(gameplay);
    if (!car) return EmptyPipes();
    car->UpMilk([this] {
        // The car is looked up again because the fill takes two seconds before this callback runs.
        Lv2_MilkCar* filled = MilkCar(gameplay);
        Cheer(filled && filled->water ? filled->water->GetTransform() : nullptr);
        EmptyPipes();
    });
}

// Needs water: without it Discharge goes straight to PipesLeave, so this step is not reached.
void Lv2_Session0::EmptyPipes() {
    // The milk leaves the pipes sideways.
    TweenManager::TweenScaleTime(water->GetTransform(), {0, 1, 1}, kPipeEmptySeconds).OnComplete([this] {
        PipesLeave();
    });
}

void Lv2_Session0::PipesLeave() {
    if (Lv2_MilkCar* car = MilkCar(gameplay)) car->ShowFrontLayer(false, false);
    engine::Transform* assembly =
        waterTupeElement.empty() || !waterTupeElement[0] ? nullptr : waterTupeElement[0]->Parent();
    auto done = [this] {
        if (session0) session0->SetActive(false);
        if (OnComplete) OnComplete();
    };
    // With fewer than three children in waterTupePos there is no exit point, so the session ends
    // here without the half-second delay.
    if (!assembly || !PipePos(2)) return done();
    TweenManager::TweenMoveVelocity(assembly, PipePos(2)->Position(), kLidVelocity, false)
        .SetDelay(kLeaveDelay)
        .OnComplete(std::move(done));
}

// Index 2 in a parent of two children gives null instead of reading past the end; callers pass 0
// to 2.
engine::Transform* Lv2_Session0::PipePos(int i) const {
    return waterTupePos && i < waterTupePos->ChildCount() ? waterTupePos->GetChild(i) : nullptr;
}

}  // namespace Level2
