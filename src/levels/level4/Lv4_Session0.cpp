/*
 * Lets the player drag the shell pieces onto the egg one at a time, then swaps them for the whole
 * egg of the house. The dragging itself is done by PiecesToOutlines, which calls back with a step
 * number for presenting, dropping and finishing. That number picks both the piece's picture and
 * its child in the egg, so the two must be in the same order. The dashed outlines under this
 * session are used again after it ends, through ShowDashedLine, until CloseSession hides
 * everything.
 */
#include "src/levels/level4/Lv4_Session0.h"

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/gameplay/AuthoredCounts.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"

namespace Level4 {

namespace {

engine::Transform* ChildOf(engine::Transform* parent, int index) {
    return parent && index >= 0 && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace

void Lv4_Session0::Reflect(engine::Reflector& r) {
    r.Field("session0", session0);
    r.Field("dashedLine", dashedLine);
    r.Field("pieceTrans", pieceTrans);
    r.Field("pieceImage", pieceImage);
    r.Field("pieceInEggTrans", pieceInEggTrans);
    r.Field("pos", pos);
    r.Field("gameplay", gameplay);
}

void Lv4_Session0::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "pos", 2, "carrier place", pos.Get());
    CheckChildCount(faults, "pieceInEggTrans", 4, "shell piece", pieceInEggTrans.Get());
    CheckChildCount(faults, "dashedLine", 3, "plaster outline", dashedLine.Get());
    CheckCount(faults, "pieceImage", 2, "piece image", pieceImage.size(), "image");
}

// Hides the placed pieces and the carrier, then describes the drag: one movable image serves all
// the pieces, and each child of the egg is the target of one step.
void Lv4_Session0::Setup() {
    if (session0) session0->SetActive(true);
    if (pieceTrans) pieceTrans->GetGameObject()->SetActive(false);
    if (dashedLine) dashedLine->GetGameObject()->SetActive(true);
    PiecesToOutlines::Settings settings;
    // Image 1 is the one dragged; image 0 is a copy lying with it, hidden while the drag lasts.
    if (engine::Image* piece = PieceImage(1)) settings.parts = {piece->GetComponent<engine::EventTrigger>()};
    if (pieceInEggTrans) {
        pieceInEggTrans->GetGameObject()->SetActive(true);
        for (int i = 0; i < pieceInEggTrans->ChildCount(); ++i) {
            engine::Transform* place = pieceInEggTrans->GetChild(i);
            // Each place starts hidden and is shown by Dropped when its piece lands, since it is
            // the finished piece as well as the target.
            place->GetGameObject()->SetActive(false);
            settings.outlines.emplace_back(dynamic_cast<engine::RectTransform*>(place));
        }
    }
    // The placed piece is its own drop area: the dashed egg shows where every piece goes.
    settings.showOutlines = false;
    settings.carrier = pieceTrans;
    settings.slideFrom = ChildOf(pos.Get(), 0);
    settings.slideTo = ChildOf(pos.Get(), 1);
    settings.dragScale = kDragScale;
    settings.onPresent = [this](int step) { Present(step); };
    settings.onBeginDrag = [this](int) {
        if (engine::Image* copy = PieceImage(0)) copy->GetGameObject()->SetActive(false);
    };
    settings.onDropped = [this](int step, bool placed) { Dropped(step, placed); };
    settings.onDone = [this] { Done(); };
    pieces_.Start(*this, std::move(settings));
}

// Both images get the step's picture. The size is set after the sprite, because it is taken from
// the picture and would otherwise stay that of the previous piece. A step past the end of the list
// keeps the old picture.
void Lv4_Session0::Present(int step) {
    const Lv4_SourcesSO* sources = gameplay ? gameplay->sources.get() : nullptr;
    for (int i = 0; i < 2; ++i) {
        engine::Image* image = PieceImage(i);
        if (!image) continue;
        image->GetGameObject()->SetActive(true);
        if (sources && step < int(sources->eggPieces.size())) image->SetSprite(sources->eggPieces[size_t(step)]);
        image->SetNativeSize();
    }
    if (engine::Image* piece = PieceImage(1)) piece->GetTransform()->SetLocalPosition({0, 0, 0});
}

// A piece that lands is shown at its place in the egg. In either case the dragged image returns to
// the carrier at normal size, ready for another try or the next piece, since the drag had enlarged
// it by kDragScale.
void Lv4_Session0::Dropped(int step, bool placed) {
    if (placed) {
        if (engine::Transform* place = ChildOf(pieceInEggTrans.Get(), step)) {
            place->GetGameObject()->SetActive(true);
            ParticleSystemCallMaster::PlayParticle(place, "Big star up");
        }
    }
    if (engine::Image* copy = PieceImage(0)) copy->GetGameObject()->SetActive(true);
    if (engine::Image* piece = PieceImage(1)) {
        piece->GetTransform()->SetLocalPosition({0, 0, 0});
        piece->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

// The outlines start fading at once, while the change to the whole egg waits for kBodyDelay.
void Lv4_Session0::Done() {
    if (dashedLine) {
        std::vector<engine::Image*> outlines;
        dashedLine->GetGameObject()->GetComponentsInChildren(outlines, true);
        for (engine::Image* outline : outlines) TweenManager::TweenChangeAlphaImage(outline, 1, 0, kFadeSeconds);
    }
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kBodyDelay, [this] {
        // The body is shown before the pieces are hidden, so the egg does not disappear in
        // between. OnComplete comes last because it starts the next session.
        if (gameplay && gameplay->eggHouse) gameplay->eggHouse->ShowBody();
        if (pieceInEggTrans) pieceInEggTrans->GetGameObject()->SetActive(false);
        if (OnComplete) OnComplete();
    }));
}

// Shows one plaster outline and hides the others: with order 1 of three, child 1 fades in while 0
// and 2 go off. An order that matches no child hides them all.
void Lv4_Session0::ShowDashedLine(int order) {
    if (!dashedLine) return;
    // Only the parent's image is switched off, not its object, because the children would
    // disappear with an inactive parent.
    if (auto* own = dashedLine->GetComponent<engine::Image>()) own->SetEnabled(false);
    for (int i = 0; i < dashedLine->ChildCount(); ++i) {
        engine::GameObject* child = dashedLine->GetChild(i)->GetGameObject();
        child->SetActive(i == order);
        if (i != order) continue;
        if (auto* image = child->GetComponent<engine::Image>()) TweenManager::TweenChangeAlphaImage(image, 0, 1, kFadeSeconds);
    }
}

void Lv4_Session0::CloseSession() {
    if (session0) session0->SetActive(false);
}

// A short list or an unset entry gives null, which the callers test; the index must not be
// negative.
engine::Image* Lv4_Session0::PieceImage(int index) const {
    return index < int(pieceImage.size()) ? pieceImage[size_t(index)].Get() : nullptr;
}

}  // namespace Level4
