/*
 * Runs the ladder repair as a chain of callbacks, from the slide-in of the broken ladder to the
 * finished one on the home. Setup starts the slide, whose end opens the close-up panel; the panel
 * is given ResetGame and the start of the nail sequence as its callbacks. The sequence then asks
 * BringRung for the place of a nail and reports through OnDone, which closes the panel and leads
 * to Finish. Pieces is the one description of the scene objects, used both to check the template
 * and to play it.
 */
#include "src/levels/level1/Lv1_Session8.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/scene/GameObject.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/levels/level1/ChildAt.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Watermelon.h"

namespace Level1 {

Lv1_Session8::Lv1_Session8() : closeUp(*this), nails(*this) {}

// Only gameplay is left optional, because Finish tests it before reaching for the watermelon.
void Lv1_Session8::Reflect(engine::Reflector& r) {
    r.Field("session8", session8, engine::FieldFlags::Required);
    r.Field("frameBg", frameBg, engine::FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, engine::FieldFlags::Required);
    r.Field("bgMove", bgMove, engine::FieldFlags::Required);
    r.Field("bgPos", bgPos, engine::FieldFlags::Required);
    r.Field("horizontalElement", horizontalElement, engine::FieldFlags::Required);
    r.Field("nailBgTrans", nailBgTrans, engine::FieldFlags::Required);
    r.Field("nailsControl", nailsControl, engine::FieldFlags::Required);
    r.Field("nailPos", nailPos, engine::FieldFlags::Required);
    r.Field("hammerControl", hammerControl, engine::FieldFlags::Required);
    r.Field("hammerStartPos", hammerStartPos, engine::FieldFlags::Required);
    r.Field("brokenLadder", brokenLadder, engine::FieldFlags::Required);
    r.Field("ladderPos", ladderPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv1_Session8::Validate(engine::AssetFaults& faults) const {
    NailSequence::Check(Pieces(), faults);
    int count = int(nailsControl.size());
    // Rounds up to whole rungs: 5 nails give RungOf(4) + 1 = 3. Zero needs its own case, since -1
    // / 2 is 0 in C++ and an empty list would otherwise ask for one rung.
    int rungs = count == 0 ? 0 : RungOf(count - 1) + 1;
    CheckCount(faults, "horizontalElement", size_t(rungs), "rung", horizontalElement.size(), "rung picture");
    CheckChildCount(faults, "bgPos", size_t(rungs), "rung", bgPos.Get());
    CheckChildCount(faults, "nailPos", size_t(rungs), "rung", nailPos.Get());
    for (int n = 0; n < count; ++n) {
        // A rung that is absent altogether is left to the child count check above, so only a
        // missing hole on an existing rung is reported here.
        if (ChildAt(nailPos.Get(), RungOf(n)) && !Hole(n))
            faults.Report("nailPos", "rung " + std::to_string(RungOf(n)) + " has no hole " + std::to_string(HoleOf(n)) +
                                         " for nail " + std::to_string(n));
    }
    CheckCount(faults, "ladderPos", 2, "entrance end", ladderPos.size(), "place");
}

bool Lv1_Session8::Setup() {
    if (!session8 || !frameBg || !hammerControl || !bgMove || !brokenLadder || ladderPos.size() < 2 || !ladderPos[0] ||
        !ladderPos[1]) {
        engine::Log::Warning("Lv1_Session8: the panel, the hammer, the background or the ladder is missing");
        return false;
    }
    engine::ValidateComponent(*this);
    session8->SetActive(true);
    // The panel stays hidden during the slide; it is opened from the slide's completion.
    frameBg->GetGameObject()->SetActive(false);
    engine::Tween slide = TweenManager::TweenMoveTime(brokenLadder.Get(), ladderPos[0]->Position(),
                                                      ladderPos[1]->Position(), kLadderSlideTime, false);
    slide.SetEase(engine::Ease::OutBack);
    slide.OnComplete([this] {
        closeUp.Open(
            frameBg.Get(), {hammerControl->GetTransform()}, [this] { ResetGame(); }, [this] { nails.Start(); });
    });
    return true;
}

// Puts the scene back to its first rung and hooks the nail sequence to this session. It uses
// hammerControl and bgMove unchecked, relying on the tests in Setup.
void Lv1_Session8::ResetGame() {
    if (bgPos && bgPos->ChildCount() > 0) {
        if (auto* first = dynamic_cast<engine::RectTransform*>(bgPos->GetChild(0)))
            bgMove->SetAnchoredPosition(first->AnchoredPosition());
    }
    hammerControl->GetGameObject()->SetActive(false);
    nails.Reset(Pieces());
    nails.BringPlace = [this](int nail, std::function<void()> ready) { BringRung(nail, std::move(ready)); };
    nails.OnDone = [this] {
        // The session and the broken ladder are hidden only in the callback of the close, and
        // Finish comes after them, so the repaired ladder appears once the broken one is gone.
        closeUp.Close([this] {
            session8->SetActive(false);
            brokenLadder->GetGameObject()->SetActive(false);
            Finish();
        });
    };
}

NailSequence::Pieces Lv1_Session8::Pieces() const {
    NailSequence::Pieces pieces;
    pieces.area = eventTrigger;
    pieces.hammer = hammerControl;
    pieces.hammerStart = hammerStartPos;
    pieces.nails = nailsControl;
    // One place is added for each nail even when its hole is null, so that places[n] keeps
    // belonging to nails[n].
    for (int n = 0; n < int(nailsControl.size()); ++n) pieces.places.emplace_back(Hole(n));
    pieces.markers = nailBgTrans;
    pieces.shaken = bgMove;
    pieces.carrier = bgMove;
    pieces.hint = closeUp.Hint();
    return pieces;
}

// Nail 3 is on rung 3 / 2 = 1, side 3 % 2 = 1, so its hole is child 1 of child 1 of nailPos.
engine::Transform* Lv1_Session8::Hole(int nail) const {
    return ChildAt(ChildAt(nailPos.Get(), RungOf(nail)), HoleOf(nail));
}

void Lv1_Session8::BringRung(int nail, std::function<void()> ready) {
    int rung = RungOf(nail);
    auto* view = dynamic_cast<engine::RectTransform*>(ChildAt(bgPos.Get(), rung));
    engine::RectTransform* bar = rung < int(horizontalElement.size()) ? horizontalElement[size_t(rung)].Get() : nullptr;
    // Without a pan position or a rung picture there is nothing to animate; ready is still called
    // so that the sequence goes on to the nail.
    if (!view || !bar) return ready();
    // The pan is set by speed, so its time follows the distance: 2000 units take half a second.
    // The rung turns only after the pan ends, and ready runs after the turn.
    TweenManager::TweenMoveAnchorVelocity(bgMove.Get(), view->AnchoredPosition(), speed)
        .OnComplete([bar, ready = std::move(ready)] {
            TweenManager::TweenRotate(bar, {0, 0, kRungAngle}, kRungTime).OnComplete(ready);
        });
}

// OnComplete goes last, after the ladder has been shown on the home.
void Lv1_Session8::Finish() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    if (gameplay && gameplay->watermelon) gameplay->watermelon->SetLadder(true);
    if (OnComplete) OnComplete();
}

}  // namespace Level1
