/*
 * Times a press in unscaled seconds, frame by frame, and drops it on release, exit or disable;
 * sliding back on does not resume it, only a new press does.
 */
#include "src/ui/HoldToOpen.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"

void HoldToOpen::Reflect(engine::Reflector& r) { r.Field("holdSeconds", holdSeconds); }

void HoldToOpen::OnPointerDown(engine::PointerEventData&) {
    holding_ = true;
    held_ = 0;
}

void HoldToOpen::OnPointerUp(engine::PointerEventData&) { holding_ = false; }

void HoldToOpen::OnPointerExit(engine::PointerEventData&) { holding_ = false; }

void HoldToOpen::OnDisable() { holding_ = false; }

void HoldToOpen::Update() {
    if (!holding_) return;
    held_ += engine::Time::UnscaledDeltaTime();
    if (held_ < holdSeconds) return;
    // Cleared before the callback, so one press fires once however long it lasts.
    holding_ = false;
    if (onHeld) onHeld();
}
