/*
 * Turns pointer and selection events into a tint on a target graphic. The event handlers record
 * flags and call StartTransition, which asks CurrentState for the state to show, looks up its
 * colour and sets the two ends of a fade. Update then moves the tint along each frame, and also
 * notices state changes that came without an event. Enabling jumps straight to the right tint, and
 * disabling forgets the flags and leaves the graphic white.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Color Lerp(Color a, Color b, float t) {
    return {glm::mix(a.r, b.r, t), glm::mix(a.g, b.g, t), glm::mix(a.b, b.b, t), glm::mix(a.a, b.a, t)};
}

}  // namespace

void ColorBlock::Reflect(Reflector& r) {
    r.Field("normalColor", normalColor);
    r.Field("highlightedColor", highlightedColor);
    r.Field("pressedColor", pressedColor);
    r.Field("selectedColor", selectedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("colorMultiplier", colorMultiplier);
    r.Field("fadeDuration", fadeDuration);
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", interactable_);
    r.Field("targetGraphic", targetGraphic_);
    r.Field("colors", colors_);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Resolve(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    Graphic* set = targetGraphic_.Get();
    return set ? set : GetComponent<Graphic>();
}

// The first match wins, so a disabled control ignores the pointer and a press outranks selection.
// Pressed needs the pointer both down and inside: dragging off while holding falls back to
// Selected or Normal, and dragging back in shows Pressed again.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintFor(State state) const {
    // In the order of State.
    const Color tints[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor, colors_.selectedColor,
                           colors_.disabledColor};
    Color c = tints[static_cast<int>(state)];
    float m = colors_.colorMultiplier;
    // The multiplier scales alpha as well as the colour channels, and nothing is clamped here: an
    // alpha of 0.5 with a multiplier of 2 gives 1.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::StartTransition(bool instant) {
    shownState_ = CurrentState();
    Graphic* target = TargetGraphic();
    fadeTo_ = TintFor(shownState_);
    // Starting from the tint now on the graphic lets a new state interrupt a running fade without
    // a visible jump.
    fadeFrom_ = target ? target->Tint() : fadeTo_;
    fadeElapsed_ = 0;
    if (!instant && colors_.fadeDuration > 0) return;
    // With both ends equal, the Update calls that follow a jump blend between identical colours,
    // so no fade shows.
    fadeFrom_ = fadeTo_;
    if (target) target->SetTint(fadeTo_);
}

void Selectable::OnEnable() { StartTransition(true); }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    if (Graphic* target = TargetGraphic()) target->SetTint(Color::White());
}

void Selectable::Update() {
    // Polled, so changes of the flag or of a canvas group above show without being announced.
    if (CurrentState() != shownState_) StartTransition(false);
    Graphic* target = TargetGraphic();
    if (!target || fadeElapsed_ >= colors_.fadeDuration) return;
    // Unscaled time keeps fades running at any time scale. With a duration of 0.1 s, 0.08 elapsed
    // and a 0.05 s frame, the ratio 1.3 is capped at 1, so the last step lands exactly on fadeTo_
    // and the next frame returns early.
    fadeElapsed_ += Time::UnscaledDeltaTime();
    float t = colors_.fadeDuration > 0 ? std::min(1.f, fadeElapsed_ / colors_.fadeDuration) : 1.f;
    target->SetTint(Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!e.IsLeft()) return;
    if (IsInteractable())
        if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(GetGameObject());
    // Recorded even when the control is not interactable; CurrentState hides it behind Disabled
    // until the control is allowed again.
    pointerDown_ = true;
    StartTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!e.IsLeft()) return;
    pointerDown_ = false;
    StartTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    StartTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    StartTransition(false);
}

void Selectable::OnSelect(PointerEventData&) {
    hasSelection_ = true;
    StartTransition(false);
}

void Selectable::OnDeselect(PointerEventData&) {
    hasSelection_ = false;
    StartTransition(false);
}

}  // namespace engine
