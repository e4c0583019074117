/*
 * Sets up the nailing close-up and leaves strikes and slides to NailSequence. Init checks the
 * parts and hands OpenPanel the reset and the start. ResetGame shows the chosen window, then adds
 * that window's nail places to the common pieces, so the style in the save record decides both
 * what is seen and where the nails go.
 */
#include "src/levels/level0/Lv0_Minigame1.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/common/Master.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/levels/level0/Lv0_Gameplay.h"

namespace Level0 {

namespace {

// The hammer comes to the centre as the close-up starts sliding the next place there.
NailSequence::Settings NailSettings() {
    NailSequence::Settings settings;
    settings.slideVelocity = Lv0_Minigame1::kSlideVelocity;
    settings.hammerFirst = true;
    return settings;
}

}  // namespace

// The sequence gets its settings once, at construction, so they hold for every opening of the
// panel.
Lv0_Minigame1::Lv0_Minigame1() : nails(*this, NailSettings()) {}

void Lv0_Minigame1::Reflect(engine::Reflector& r) {
    ReflectPanel(r);
    r.Field("bgMove", bgMove, engine::FieldFlags::Required);
    r.Field("nailBgTrans", nailBgTrans, engine::FieldFlags::Required);
    r.Field("nailsControl", nailsControl, engine::FieldFlags::Required);
    r.Field("hammerControl", hammerControl, engine::FieldFlags::Required);
    r.Field("hammerStartPos", hammerStartPos, engine::FieldFlags::Required);
    r.Field("centerPos", centerPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv0_Minigame1::Validate(engine::AssetFaults& faults) const {
    NailSequence::Check(Pieces(), faults);
    // Every window is checked, not just the chosen one, since any may be picked later. With three
    // nails, each child of bgMove needs three places. A missing bgMove ends the loop at once.
    for (int w = 0; bgMove && w < bgMove->ChildCount(); ++w)
        CheckChildCount(faults, "bgMove", nailsControl.size(), "nail", bgMove->GetChild(w));
}

void Lv0_Minigame1::Init() {
    if (!objTrans || !hammerControl || !bgMove || !centerPos || !eventTrigger) {
        engine::Log::Warning(
            "Lv0_Minigame1: the panel, the hammer, the close-up, the centre or the touch area is missing");
        return;
    }
    engine::ValidateComponent(*this);
    OpenPanel(
        hammerControl->GetTransform(), [this] { ResetGame(); }, [this] { nails.Start(); });
    // Comes after OpenPanel, so it also clears any click listener which that call put on the touch
    // area.
    Zav::Common::Master::RemoveAllEventTriggerListener(eventTrigger.Get(), engine::EventTriggerType::PointerClick);
}

void Lv0_Minigame1::ResetGame() {
    ShowWindow();
    hammerControl->GetGameObject()->SetActive(false);
    NailSequence::Pieces pieces = Pieces();
    // Pieces leaves the places empty because they depend on the style, so they must be filled in
    // before Reset takes the pieces.
    pieces.places = ChildrenOf(WindowCloseUp());
    nails.Reset(std::move(pieces));
    nails.OnDone = [this] { Finish(); };
}

NailSequence::Pieces Lv0_Minigame1::Pieces() const {
    NailSequence::Pieces pieces;
    pieces.area = eventTrigger;
    pieces.hammer = hammerControl;
    pieces.hammerStart = hammerStartPos;
    pieces.nails = nailsControl;
    pieces.markers = nailBgTrans;
    // The same object is shaken, carries the nails and slides, so window and nails stay together.
    pieces.shaken = bgMove;
    pieces.carrier = bgMove;
    pieces.slideMover = bgMove;
    pieces.slideCentre = centerPos;
    pieces.hint = closeUp.Hint();
    return pieces;
}

void Lv0_Minigame1::ShowWindow() {
    // An earlier game leaves the close-up slid along to its last nail; without this the next one
    // would start from there.
    bgMove->SetAnchoredPosition({0, 0});
    int style = WindowStyle();
    // A style that matches no child, such as -1, hides them all, and WindowCloseUp then gives
    // null.
    for (int i = 0; i < bgMove->ChildCount(); ++i) SetChildActive(bgMove.Get(), i, i == style);
}

int Lv0_Minigame1::WindowStyle() { return LocalDataManager::Instance()->userData.level0.windowStyle; }

engine::Transform* Lv0_Minigame1::WindowCloseUp() const {
    int style = WindowStyle();
    if (!bgMove || style < 0 || style >= bgMove->ChildCount()) return nullptr;
    return bgMove->GetChild(style);
}

}  // namespace Level0
