#pragma once

#include "engine/input/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace showcase {

// Lets the pointer drag a UI object around its canvas; it grows a little while held.
class ShowcaseDrag : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
public:
    static constexpr const char* kTypeName = "ShowcaseDrag";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    // Scale while held, relative to the resting scale.
    float heldScale_ = 1.1f;
};

}  // namespace showcase
