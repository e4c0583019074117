/*
 * Moves a UI object by the pointer's movement rather than to its position, so the spot that was
 * grabbed stays under the pointer.
 */
#include "app/showcase/ShowcaseDrag.h"

#include "engine/input/PointerEventData.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace showcase {

void ShowcaseDrag::Reflect(engine::Reflector& r) { r.Field("heldScale", heldScale_); }

void ShowcaseDrag::OnPointerDown(engine::PointerEventData&) {
    GetTransform()->SetLocalScale(glm::vec3(heldScale_, heldScale_, 1));
    // Release does not undo this; the object keeps its place after its siblings.
    GetTransform()->SetAsLastSibling();
}

// Sets the scale to 1 outright, whatever it was before the press.
void ShowcaseDrag::OnPointerUp(engine::PointerEventData&) { GetTransform()->SetLocalScale(glm::vec3(1)); }

void ShowcaseDrag::OnDrag(engine::PointerEventData& eventData) {
    auto* rect = GetGameObject()->GetRectTransform();
    auto* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas || canvas->ScaleFactor() <= 0) return;
    // Screen pixels grow downwards; canvas units grow upwards.
    glm::vec2 delta = eventData.delta / canvas->ScaleFactor();
    // At scale factor 2 a move of (30, 12) pixels shifts the object by (15, -6).
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(delta.x, -delta.y));
}

}  // namespace showcase
