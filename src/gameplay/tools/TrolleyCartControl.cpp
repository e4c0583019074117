/*
 * Keeps one count, currentPiece, and derives the rest from it: which clump appears, which spot is
 * next and when the cart is full. ShowPiece moves the count on, so a caller that wants the spot
 * for a clump must ask GetPiecePos or GetCurrentPos before it.
 */
#include "src/gameplay/tools/TrolleyCartControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

}  // namespace

void TrolleyCartControl::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("piece0", piece0, FieldFlags::Required);
    r.Field("piece1", piece1, FieldFlags::Required);
    r.Field("pos0", pos0, FieldFlags::Required);
    r.Field("pos1", pos1, FieldFlags::Required);
    r.Field("canvas", canvas, FieldFlags::Required);
}

// OnFull stays set, so a cart that is emptied and filled again reports again.
void TrolleyCartControl::ResetCart() {
    currentPiece = 0;
    SetShown(piece0.Get(), false);
    SetShown(piece1.Get(), false);
}

engine::RectTransform* TrolleyCartControl::GetCurrentPos() const { return currentPiece > 0 ? pos1.Get() : pos0.Get(); }

engine::RectTransform* TrolleyCartControl::GetPiecePos() const {
    return currentPiece > 0 ? piece1.Get() : piece0.Get();
}

// The count goes up before anything is shown, so OnFull already sees 2 and may call ResetCart.
// From 0, the first call shows piece0 and the second shows piece1 and reports; a third finds
// loading at 2 and stops at the early return.
void TrolleyCartControl::ShowPiece() {
    int loading = currentPiece++;
    if (loading == 0) SetShown(piece0.Get(), true);
    if (loading != 1) return;
    SetShown(piece1.Get(), true);
    tooltweens::Call(OnFull);
}

void TrolleyCartControl::ShowCanvas(bool b) {
    if (canvas) canvas->SetActive(b);
}
