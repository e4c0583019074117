/*
 * Builds the fences one at a time, using the same close-up panel for each. StartFence blinks the
 * outline and opens the panel, SlideFrameIn brings in the frame, OfferBoards collects the chosen
 * boards, StartNails runs the hammering, and FenceShown puts the result on the windmill and either
 * loops back to StartFence or ends. Each step starts from a callback of the one before.
 * currentFence picks the outline and the saved record throughout, so it changes only in Setup and
 * at the end of a fence.
 */
#include "src/levels/level2/Lv2_Session7.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_Show.h"
#include "src/levels/level2/Lv2_Windmill.h"

namespace Level2 {

namespace {

using Zav::Common::DelayCallMaster;

constexpr float kSlideSeconds = 0.5f;
// From the first nail's call to its coming, from a fence nailed to the next starting.
constexpr float kNailsWait = 0.5f;
constexpr float kNextFenceWait = 1;

// Returns a pointer into the saved data itself, so what BoardPlaced writes is what FenceShown
// later reads. Fence 0 has its own record and any other number gets the second one; without saved
// data the result is null.
std::array<int, 3>* FenceRecord(int fence) {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) return nullptr;
    return fence == 0 ? &data->userData.level2.fence0 : &data->userData.level2.fence1;
}

}  // namespace

Lv2_Session7::Lv2_Session7() : nails(*this) {}

void Lv2_Session7::Reflect(engine::Reflector& r) {
    r.Field("session7", session7);
    r.Field("dashedLine", dashedLine);
    r.Field("frameBg", frameBg, engine::FieldFlags::Required);
    r.Field("mask", mask);
    r.Field("nailBg", nailBg);
    r.Field("nailControls", nailControls, engine::FieldFlags::Required);
    r.Field("hammerControl", hammerControl, engine::FieldFlags::Required);
    r.Field("hammerStartPos", hammerStartPos);
    r.Field("fenceTrans", fenceTrans, engine::FieldFlags::Required);
    r.Field("fenceStartPos", fenceStartPos);
    r.Field("styleWoodList", styleWoodList, engine::FieldFlags::Required);
    r.Field("styleWoodObjs", styleWoodObjs);
    r.Field("gameplay", gameplay);
}

void Lv2_Session7::Validate(engine::AssetFaults& faults) const {
    // Built by the same function that StartNails uses, so the check sees the pieces in the order
    // they will be nailed.
    NailSequence::Pieces pieces = Pieces();
    NailSequence::Check(pieces, faults);
    CheckCount(faults, "nailControls", kBoards, "board", nailControls.size(), "nail");
    CheckCount(faults, "dashedLine", kFences, "fence", dashedLine.size(), "outline");
    CheckChildCount(faults, "fenceTrans", kBoards, "board", Boards());
    CheckChildCount(faults, "fenceTrans", kBoards, "board", Outlines());
}

// Stops the slide of the frame and the blinking of the outlines, whose callbacks hold this object.
void Lv2_Session7::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    if (fenceTrans) tweens->Kill(fenceTrans.Get());
    for (const auto& outline : dashedLine)
        if (outline) tweens->Kill(outline.Get());
}

void Lv2_Session7::Setup() {
    if (session7) session7->SetActive(true);
    currentFence = 0;
    for (const auto& outline : dashedLine) SetActive(outline.Get(), false);
    SetActive(frameBg.Get(), false);
    if (styleWoodList) styleWoodList->SetActive(false);
    StartFence();
}

// A missing outline or close-up gives up all remaining fences and calls OnComplete straight away,
// so the level can go on.
void Lv2_Session7::StartFence() {
    engine::Image* outline = currentFence < int(dashedLine.size()) ? dashedLine[size_t(currentFence)].Get() : nullptr;
    if (!outline || !frameBg) {
        engine::Log::Warning("Lv2_Session7: fence {} has no outline or no close-up; the fences are skipped",
                             currentFence);
        if (OnComplete) OnComplete();
        return;
    }
    outline->GetGameObject()->SetActive(true);
    // One blink shows where the fence goes, then the close-up opens from there.
    blink = TweenManager::BlinkImage(outline, true, [this, ref = engine::Ref<engine::Image>(outline)] {
        // The blink handle doubles as a once-only guard: it is emptied on the first call, so a
        // repeated call returns here and the panel is not opened twice.
        if (!ref || !blink) return;
        blink.reset();
        if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(ref.Get());
        // The tween is killed first and the alpha set afterwards; the other way round, the tween
        // could still change it and leave the outline half faded.
        Zav::Common::Master::ChangeAlpha(ref.Get(), 1);
        std::vector<engine::Transform*> hinted;
        if (hammerControl) hinted.push_back(hammerControl->GetTransform());
        closeUp.OpenFrom(
            ref->GetTransform(), frameBg.Get(), hinted, [this] { ClearPanel(); }, [this] { SlideFrameIn(); });
    });
}

// The panel still holds the boards and nails of the previous fence when the second one opens, so
// everything is hidden until its own step shows it again.
void Lv2_Session7::ClearPanel() {
    DeactivateChildren(Boards());
    DeactivateChildren(Outlines());
    SetActive(fenceTrans.Get(), false);
    SetActive(hammerControl.Get(), false);
    if (nailBg) nailBg->GetGameObject()->SetActive(false);
    for (const auto& nail : nailControls) SetActive(nail.Get(), false);
}

void Lv2_Session7::SlideFrameIn() {
    if (!fenceTrans) return;
    fenceTrans->GetGameObject()->SetActive(true);
    if (fenceStartPos) fenceTrans->SetPosition(fenceStartPos->Position());
    TweenManager::TweenMoveTime(fenceTrans.Get(), {0, 0, 0}, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OfferBoards(); });
}

void Lv2_Session7::OfferBoards() {
    if (!gameplay) return;
    StyleChoiceSession::Settings settings;
    // Frames are added in child order, so the frame number in a drop is also the board number that
    // BoardPlaced uses.
    for (int i = 0; Outlines() && i < Outlines()->ChildCount(); ++i)
        settings.frames.emplace_back(dynamic_cast<engine::RectTransform*>(Outlines()->GetChild(i)));
    settings.list = styleWoodList;
    settings.options = styleWoodObjs;
    if (gameplay->sources) settings.pictures = gameplay->sources->fenceSprites;
    settings.dragScale = kBoardDragScale;
    settings.onPlaced = [this](const StyleChoiceSession::Drop& drop) { BoardPlaced(drop.frame, drop.option); };
    // The nails wait until the list of styles has closed.
    settings.onFilled = [this] {
        GameplayBase::CloseList(styleWoodList ? styleWoodList->GetTransform() : nullptr, [this] { StartNails(); });
    };
    boards.Start(*gameplay, std::move(settings));
}

// Stores the choice before looking at any pictures, so it is kept even when the images or sprites
// are missing. Style 1 dropped on board 2 of fence 0 sets fence0[2] to 1.
void Lv2_Session7::BoardPlaced(int board, int style) {
    if (std::array<int, 3>* record = FenceRecord(currentFence); record && board < kBoards)
        (*record)[size_t(board)] = style;
    engine::Transform* images = Boards();
    if (!images || board >= images->ChildCount() || !gameplay || !gameplay->sources) return;
    const Lv2_SourcesSO::SpriteList& sprites = gameplay->sources->fenceSprites;
    engine::Transform* image = images->GetChild(board);
    image->GetGameObject()->SetActive(true);
    // A style without a sprite leaves the picture that the image already has, but the board is
    // still shown.
    if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>(); picture && style < int(sprites.size()))
        picture->SetSprite(sprites[size_t(style)]);
    TweenManager::AnimShowObject(image);
    Sparkle(image);
}

NailSequence::Pieces Lv2_Session7::Pieces() const {
    NailSequence::Pieces pieces;
    pieces.area = frameBg ? frameBg->GetGameObject()->GetComponent<engine::EventTrigger>() : nullptr;
    pieces.hammer = hammerControl;
    pieces.hammerStart = hammerStartPos;
    // The last board is nailed first.
    for (int i = int(nailControls.size()) - 1; i >= 0; --i) pieces.nails.push_back(nailControls[size_t(i)]);
    std::vector<engine::Ref<engine::Transform>> places = ChildrenOf(Boards());
    // The places are reversed just like the nails, so the pairs stay together: nails 2, 1, 0 go
    // with boards 2, 1, 0. Reversing only one list would send nail 2 to board 0.
    pieces.places.assign(places.rbegin(), places.rend());
    pieces.shaken = mask;
    pieces.hint = closeUp.Hint();
    return pieces;
}

// Runs once per fence and brings back the nails and the hammer that ClearPanel hid. The sequence
// is reset with the current pieces first and started only after the short wait.
void Lv2_Session7::StartNails() {
    if (nailBg) {
        nailBg->GetGameObject()->SetActive(true);
        ActivateChildren(nailBg.Get());
    }
    for (int i = 0; i < int(nailControls.size()); ++i) {
        NailControl* nail = nailControls[size_t(i)].Get();
        if (!nail) continue;
        nail->GetGameObject()->SetActive(true);
        // Nail i goes to mark i; a nail beyond the last mark stays where it is.
        if (nailBg && i < nailBg->ChildCount()) nail->GetTransform()->SetPosition(nailBg->GetChild(i)->Position());
    }
    SetActive(hammerControl.Get(), true);
    nails.Reset(Pieces());
    nails.OnDone = [this] { FenceNailed(); };
    StartRoutine(DelayCallMaster::WaitAndDoIE(kNailsWait, [this] { nails.Start(); }));
}

void Lv2_Session7::FenceNailed() {
    closeUp.Close([this] { FenceShown(); });
}

// Called through the close-up's closing callback. The outline gives way to the real fence, drawn
// from the saved styles; with no saved data there is nothing to draw, but the session still moves
// on.
void Lv2_Session7::FenceShown() {
    int fence = currentFence;
    if (fence < int(dashedLine.size())) SetActive(dashedLine[size_t(fence)].Get(), false);
    std::array<int, 3>* record = FenceRecord(fence);
    if (gameplay && gameplay->windmill && record) gameplay->windmill->ShowFence(fence, *record, true);
    // Counted up before the wait, so the delayed check sees the next fence: after fence 0 the
    // value is 1 and StartFence runs again, after fence 1 it is 2 and the session ends.
    ++currentFence;
    StartRoutine(DelayCallMaster::WaitAndDoIE(kNextFenceWait, [this] {
        if (currentFence < kFences) return StartFence();
        if (session7) session7->SetActive(false);
        if (OnComplete) OnComplete();
    }));
}

// Null when the frame is missing or empty.
engine::Transform* Lv2_Session7::Boards() const {
    return fenceTrans && fenceTrans->ChildCount() > 0 ? fenceTrans->GetChild(0) : nullptr;
}

// Needs a second child: a frame with only one still has boards but gives null here.
engine::Transform* Lv2_Session7::Outlines() const {
    return fenceTrans && fenceTrans->ChildCount() > 1 ? fenceTrans->GetChild(1) : nullptr;
}

}  // namespace Level2
