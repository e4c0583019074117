/*
 * Runs the close-up in which the ice round the statue is chiselled away. The panel opens from the
 * ice block of Lv3_Session5, Reset prepares the pictures and hands the strike sequence its places
 * and callbacks, and the sequence then drives everything by step number. BringStage moves the
 * block for a new stage, Crack draws the damage of a strike, and Burst clears a finished stage.
 * The last burst closes the panel, and only after that does OnComplete run.
 */
#include "src/levels/level3/Lv3_Session6.h"

#include <utility>

#include <fmt/format.h>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_Session5.h"

namespace Level3 {

namespace {

NailSequence::Settings ChiselSettings() {
    NailSequence::Settings settings;
    settings.strikeEffect = "Ice break small prefab";
    settings.tapEvent = engine::EventTriggerType::PointerClick;
    return settings;
}

}  // namespace

Lv3_Session6::Lv3_Session6() : panel_(*this), strikes_(*this, ChiselSettings()) {}

void Lv3_Session6::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session6", session6, FieldFlags::Required);
    r.Field("frameBg", frameBg, FieldFlags::Required);
    r.Field("iceTrans", iceTrans, FieldFlags::Required);
    r.Field("statueImage", statueImage, FieldFlags::Required);
    r.Field("iceImage", iceImage, FieldFlags::Required);
    r.Field("icePos", icePos, FieldFlags::Required);
    r.Field("breakPosImage", breakPosImage);
    r.Field("nailTrans", nailTrans, FieldFlags::Required);
    r.Field("hammerControl", hammerControl, FieldFlags::Required);
    r.Field("iceBreakEff", iceBreakEff);
    r.Field("eventtrigerArea", eventtrigerArea, FieldFlags::Required);
    r.Field("gameplay", gameplay, FieldFlags::Required);
    r.Field("session5", session5, FieldFlags::Required);
}

void Lv3_Session6::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "icePos", kStages, "stage", icePos.Get());
    // The spots are shared by all the stages, so the list holds 2 images, not one for each of the
    // 8 steps.
    CheckCount(faults, "breakPosImage", kSpots, "spot of a stage", breakPosImage.size(), "crack spot");
    const auto& sources = gameplay ? gameplay->sources : nullptr;
    if (!sources) return;
    // One ice picture per stage, and one crack picture for every strike of the hammer.
    CheckCount(faults, "gameplay", kStages, "stage", sources->iceFloe.size(), "ice picture");
    // Crack shows picture n - 1 for strike n, so a hammer that strikes 3 times needs pictures 0 to
    // 2. Spare pictures are accepted.
    if (hammerControl && int(sources->breakIceImage.size()) < hammerControl->numberAnim) {
        faults.Report("hammerControl", fmt::format("the hammer strikes {} times but there are {} crack pictures",
                                                   hammerControl->numberAnim, sources->breakIceImage.size()));
    }
}

void Lv3_Session6::Setup() {
    if (!Playable(*this, OnComplete)) return;
    SetActive(session6.Get(), true);
    // Reset has to come before strikes_.Start, because it supplies the places and the callbacks
    // that the sequence works with.
    panel_.OpenFrom(
        session5->statueSourceObj->GetTransform(), frameBg.Get(), {hammerControl->GetTransform()}, [this] { Reset(); },
        [this] { strikes_.Start(); });
}

void Lv3_Session6::Reset() {
    for (const auto& spot : breakPosImage) SetActive(spot.Get(), false);
    const auto& sources = gameplay->sources;
    const UserData::Level3* record = Record();
    // The statue picked in Lv3_Session5 is read from the record. An index outside the pictures
    // leaves the image's current sprite in place.
    int statue = record ? record->statueType : 0;
    if (sources && statue >= 0 && statue < int(sources->statueImage.size()))
        statueImage->SetSprite(sources->statueImage[size_t(statue)]);
    SetActive(iceImage.Get(), true);
    if (sources && !sources->iceFloe.empty()) iceImage->SetSprite(sources->iceFloe.front());
    hammerControl->GetGameObject()->SetActive(false);
    NailSequence::Pieces pieces;
    pieces.area = eventtrigerArea;
    pieces.hammer = hammerControl;
    pieces.chisel = nailTrans;
    pieces.shaken = frameBg;
    pieces.hint = panel_.Hint();
    // Places are listed stage by stage, the same two spots repeated four times, which makes 8
    // steps. Step 5 is therefore stage 5 / 2 = 2 and spot 5 % 2 = 1, and BringStage and Crack
    // depend on this layout. An empty spot still adds a null place, so the numbering holds.
    for (int stage = 0; stage < kStages; ++stage)
        for (const auto& spot : breakPosImage) pieces.places.emplace_back(spot ? spot->GetTransform() : nullptr);
    strikes_.Reset(std::move(pieces));
    strikes_.BringPlace = [this](int step, std::function<void()> ready) { BringStage(step, std::move(ready)); };
    strikes_.OnStrike = [this](int step, int strike) { Crack(step, strike); };
    // BringStage bursts a stage when the next one begins, and the last stage has no next one, so
    // it is burst here. The session object is switched off in the panel's close callback, not
    // before.
    strikes_.OnDone = [this] {
        Burst(kStages - 1);
        panel_.Close([this] {
            SetActive(session6.Get(), false);
            if (OnComplete) OnComplete();
        });
    };
}

// A stage begins with its first spot: the stage before bursts, and the block turns to the next part.
void Lv3_Session6::BringStage(int step, std::function<void()> ready) {
    // An odd step is the second spot of a stage whose part is already turned to the child, so it
    // is ready at once. Step 4 gives stage 2, which first bursts stage 1 and then waits kBurstWait
    // before the block moves.
    if (step % kSpots != 0) return ready();
    int stage = step / kSpots;
    if (stage == 0) return TurnTo(stage, std::move(ready));
    Burst(stage - 1);
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(
        kBurstWait, [this, stage, ready = std::move(ready)]() mutable { TurnTo(stage, std::move(ready)); }));
}

void Lv3_Session6::TurnTo(int stage, std::function<void()> ready) {
    engine::Transform* part = icePos->GetChild(stage);
    // The block is shifted by the gap between this object and the part, so a part that moves with
    // the block ends at this object's position. With this object at x 0, the part at 3 and the
    // block at 1, the target is -2: the block moves by -3, and so does the part.
    glm::vec3 target = GetTransform()->Position() - part->Position() + iceTrans->Position();
    TweenManager::TweenMoveVelocity(iceTrans.Get(), target, kStageVelocity, false).OnComplete(std::move(ready));
}

void Lv3_Session6::Crack(int step, int strike) {
    const auto& sources = gameplay->sources;
    engine::Image* spot = breakPosImage[size_t(step % kSpots)].Get();
    // Strikes count from 1 and pictures from 0, so strike 1 shows picture 0. A strike without a
    // picture leaves the spot unchanged.
    if (!spot || !sources || strike < 1 || strike > int(sources->breakIceImage.size())) return;
    SetActive(spot, true);
    spot->SetSprite(sources->breakIceImage[size_t(strike - 1)]);
}

void Lv3_Session6::Burst(int stage) {
    const auto& sources = gameplay->sources;
    bool last = stage + 1 >= kStages;
    // Bursting stage 0 uncovers iceFloe[1], and bursting stage 3 leaves no ice, so the image is
    // hidden. A missing next picture also hides the ice.
    if (last || !sources || stage + 1 >= int(sources->iceFloe.size())) {
        SetActive(iceImage.Get(), false);
    } else {
        iceImage->SetSprite(sources->iceFloe[size_t(stage + 1)]);
    }
    // The next stage uses the same spot images, so the old cracks have to go before it starts.
    for (const auto& spot : breakPosImage) SetActive(spot.Get(), false);
    if (iceBreakEff) iceBreakEff->Play();
}

}  // namespace Level3
