#pragma once

#include <functional>

#include "engine/input/EventHandlers.h"
#include "engine/scene/Behaviour.h"

// A quiet button that answers only a long press: held down for holdSeconds (real time) it runs
// onHeld once; a tap, or a finger that slides off first, does nothing at all.
class HoldToOpen : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler {
public:
    static constexpr const char* kTypeName = "HoldToOpen";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    float holdSeconds = 2;
    std::function<void()> onHeld;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool holding_ = false;
    float held_ = 0;
};
