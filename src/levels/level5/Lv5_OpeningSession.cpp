/*
 * Takes a window or the door from the choice of a style to the last screw. Setup opens the list,
 * and each drop goes through Placed, which stores the style, saves it and shows it on the can.
 * Start_ScrewUp ends the choice and opens the close-up, where ResetGame lays out the pieces and
 * the hold sequence then drives the screws one by one. Finish closes the close-up, shows the part
 * with its bolts and reports the end. The steps share style_, which picks the picture, the hinge
 * and the part on the can.
 */
#include "src/levels/level5/Lv5_OpeningSession.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_Gameplay.h"
#include "src/levels/level5/Lv5_ScrewDriverController.h"

namespace Level5 {

namespace {

// Seconds of a screw's hop into its hole and of the screwdriver's way onto its head.
constexpr float kHopSeconds = 1;
constexpr float kDriverSeconds = 0.5f;
// Size of a waiting screw.
constexpr float kWaitingScale = 0.5f;

// Only the hop time is set here; the other settings keep their defaults.
HoldSequence::Settings ScrewSettings() {
    HoldSequence::Settings settings;
    settings.hop.time = kHopSeconds;
    return settings;
}

}  // namespace

Lv5_OpeningSession::Lv5_OpeningSession() : closeUp(*this), screws(ScrewSettings()) {}

void Lv5_OpeningSession::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("gameplay", gameplay, FieldFlags::Required);
    r.Field("opening", opening);
    r.Field("root", root, FieldFlags::Required);
    r.Field("houseDashedLine", houseDashedLine, FieldFlags::Required);
    r.Field("holeImageGO", holeImageGO);
    r.Field("styleList", styleList, FieldFlags::Required);
    r.Field("styleObjs", styleObjs, FieldFlags::Required);
    r.Field("minigamePopUpTrans", minigamePopUpTrans, FieldFlags::Required);
    r.Field("backImage", backImage);
    r.Field("zoomImage", zoomImage);
    r.Field("hingeParent", hingeParent, FieldFlags::Required);
    r.Field("screwDriverTrigger", screwDriverTrigger, FieldFlags::Required);
    r.Field("screwObject", screwObject, FieldFlags::Required);
    r.Field("screwStartPos", screwStartPos, FieldFlags::Required);
    r.Field("screwDriverControl", screwDriverControl, FieldFlags::Required);
    r.Field("screwDriverHidePos", screwDriverHidePos, FieldFlags::Required);
}

// The lists are matched by index, so their sizes have to agree. With two screws, screwStartPos
// needs two children and each hinge needs two holes.
void Lv5_OpeningSession::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "styleObjs", Lv5_CanHouse::kStyles, "style", styleObjs.size(), "option");
    CheckChildCount(faults, "hingeParent", Lv5_CanHouse::kStyles, "style", hingeParent.Get());
    CheckChildCount(faults, "screwStartPos", screwObject.size(), "screw", screwStartPos.Get());
    for (const auto& hinge : ChildrenOf(hingeParent.Get()))
        CheckChildCount(faults, "hingeParent", screwObject.size(), "screw", hinge.Get());
}

void Lv5_OpeningSession::OnDisable() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayTingLoop(false);
}

void Lv5_OpeningSession::Setup() {
    if (!gameplay || !minigamePopUpTrans) {
        engine::Log::Warning("Lv5_OpeningSession: no gameplay script or close-up; the part is skipped");
        // Reporting the end lets the level go on to its next session instead of waiting for a part
        // that cannot be shown.
        if (OnComplete) OnComplete();
        return;
    }
    // Indexed by opening, so the order must match the enum: Door is 1 and takes doorSprite, while
    // 0 and 2 are both windows and share windowSprite.
    constexpr Lv5_SourcesSO::Sprites Lv5_SourcesSO::*kPictures[] = {
        &Lv5_SourcesSO::windowSprite, &Lv5_SourcesSO::doorSprite, &Lv5_SourcesSO::windowSprite};
    StyleChoiceSession::Settings style = gameplay->Choice(styleList, styleObjs, kPictures[int(opening)]);
    style.root = root;
    style.frames = {houseDashedLine};
    style.dragScale = kDragScale;
    style.onCompletable = [this] {
        if (OnSetOption) OnSetOption();
    };
    style.onPlaced = [this](const StyleChoiceSession::Drop& drop) { Placed(drop.option); };
    SetActive(minigamePopUpTrans.Get(), false);
    // The state is reset before the list starts, so a drop always finds it ready and no style from
    // an earlier run remains.
    choosing_ = true;
    style_ = 0;
    choice_.Start(*gameplay, std::move(style));
}

void Lv5_OpeningSession::Placed(int style) {
    // Kept for the close-up, which reads it for the picture, the hinge and the final look. A later
    // drop overwrites it.
    style_ = style;
    // The number of the opening is the index in the record, so the door writes entry 1. Changing
    // the enum's order would mix up parts already saved.
    if (UserData::Level5* record = Lv5_Gameplay::Record()) record->doorWindowType[size_t(opening)] = style;
    // Saved at once: the part stays chosen if the child leaves before its screws are in.
    Lv5_Gameplay::Save();
    SetActive(holeImageGO.Get(), false);
    ShowOnCan(style, false);
}

void Lv5_OpeningSession::ShowOnCan(int style, bool isBoltOn) const {
    Lv5_CanHouse* house = gameplay ? gameplay->canHouse.Get() : nullptr;
    if (!house) return;
    // A drop shows the part with its animation and no bolts. The call after the screws adds the
    // bolts without playing that animation again.
    bool isAnim = !isBoltOn;
    switch (opening) {
        case Opening::Window0: return house->SetupWindow(0, style, isAnim, isBoltOn);
        case Opening::Door: return house->SetupDoor(style, isAnim, isBoltOn);
        case Opening::Window1: return house->SetupWindow(1, style, isAnim, isBoltOn);
    }
}

void Lv5_OpeningSession::Start_ScrewUp() {
    // Covers a second press of Next, and a press before Setup: the close-up opens once for each
    // choice.
    if (!choosing_) return;
    // From here on the list is gone for good: a late drop on it would change a part being screwed on.
    choosing_ = false;
    // The lock stops drags at once, while the list is still on its way out.
    if (const auto& drag = choice_.Drag()) drag->isLock = true;
    if (styleList) GameplayBase::CloseList(styleList->GetTransform());
    engine::Transform* driver = screwDriverControl ? screwDriverControl->GetTransform() : nullptr;
    // ResetGame has to come before screws.Start, as it hands the sequence its pieces and handlers.
    closeUp.OpenFrom(
        houseDashedLine->GetTransform(), minigamePopUpTrans.Get(), {driver}, [this] { ResetGame(); },
        [this] { screws.Start(); });
}

void Lv5_OpeningSession::ResetGame() {
    const Lv5_SourcesSO* sources = gameplay->sources.get();
    const UserData::Level5* record = Lv5_Gameplay::Record();
    if (sources && record && backImage) {
        const auto& backs = sources->wallColorSprite_Back;
        // The colour comes from the save record, so it is checked against the list. Outside it,
        // the backdrop keeps the picture it has.
        if (record->bodyColor >= 0 && record->bodyColor < int(backs.size()))
            backImage->SetSprite(backs[size_t(record->bodyColor)]);
    }
    if (sources && zoomImage) {
        const auto& parts = opening == Opening::Door ? sources->doorSprite : sources->windowSprite;
        if (style_ < int(parts.size())) zoomImage->SetSprite(parts[size_t(style_)]);
    }
    // All hinges go off first, so one left on by an earlier run cannot show beside the chosen one.
    DeactivateChildren(hingeParent.Get());
    SetChildActive(hingeParent.Get(), style_, true);
    const auto starts = ChildrenOf(screwStartPos.Get());
    // Stops at the shorter list, so a screw without a start place stays where it is.
    for (size_t i = 0; i < screwObject.size() && i < starts.size(); ++i) {
        engine::Transform* screw = screwObject[i] ? screwObject[i]->GetTransform() : nullptr;
        if (!screw || !starts[i]) continue;
        // Position and scale are both set again, as an earlier run leaves the screws in their
        // holes.
        screw->SetPosition(starts[i]->Position());
        screw->SetLocalScale({kWaitingScale, kWaitingScale, 1});
    }
    screws.Reset(Pieces());
    // The position passed in is ignored: BringScrewDriver aims at the head of the screw itself.
    screws.BringTool = [this](glm::vec3, std::function<void()> arrived) { BringScrewDriver(std::move(arrived)); };
    screws.OnScrewDone = [this](int screw) {
        if (screwObject[size_t(screw)])
            ParticleSystemCallMaster::PlayParticle(screwObject[size_t(screw)]->GetTransform(), "Big star up");
    };
    screws.OnDone = [this] { Finish(); };
}

// Built after the choice is over, since the places are the holes of the chosen style's hinge.
// Screw i belongs to place i, so an unset screw still takes up its slot.
HoldSequence::Pieces Lv5_OpeningSession::Pieces() const {
    HoldSequence::Pieces pieces;
    pieces.area = screwDriverTrigger;
    pieces.tool = HoldDriven::Of(screwDriverControl.Get());
    pieces.toolStart = screwDriverHidePos;
    for (const auto& screw : screwObject) pieces.screws.push_back(HoldDriven::Of(screw.Get()));
    pieces.places = ChildrenOf(Hinge());
    pieces.hint = closeUp.Hint();
    return pieces;
}

engine::Transform* Lv5_OpeningSession::Hinge() const {
    engine::Transform* hinges = hingeParent.Get();
    // Style 1 gives child 1. The result is null when there is no hinge parent or it has no child
    // for the style.
    return hinges && style_ < hinges->ChildCount() ? hinges->GetChild(style_) : nullptr;
}

void Lv5_OpeningSession::BringScrewDriver(std::function<void()> arrived) {
    // The number of screws already in is also the index of the next one: with one of two in, it is
    // 1, the second screw.
    int screw = screws.Current();
    const ScrewControl3* landed = screw < ScrewCount() ? screwObject[size_t(screw)].Get() : nullptr;
    // With nothing to move or nowhere to go, arrived still runs, so the sequence does not wait for
    // a screwdriver that never comes.
    if (!landed || !landed->head || !screwDriverControl) return arrived();
    // The screwdriver's tip sits on the head, which the drive then follows down.
    TweenManager::TweenMoveTime(screwDriverControl->GetTransform(), landed->head->Position(), kDriverSeconds, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(std::move(arrived));
}

void Lv5_OpeningSession::Finish() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    // The rest waits until the close-up is gone, so the bolts and stars appear on a can the child
    // can see.
    closeUp.Close([this] {
        ShowOnCan(style_, true);
        if (houseDashedLine) ParticleSystemCallMaster::PlayParticle(houseDashedLine->GetTransform(), "Big star up");
        SetActive(root.Get(), false);
        // Comes last, as the level starts its next session from here and this one has to be hidden
        // by then.
        if (OnComplete) OnComplete();
    });
}

}  // namespace Level5
