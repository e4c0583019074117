#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class CustomButton;

// The keys of a screen: Escape (and Android's back key) closes the parental gate or the open dialog,
// or else does what the screen's back button does; F11 switches full screen in a desktop window.
class ShortcutKeys : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShortcutKeys";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The screen's back button; a screen without one only closes what is open.
    engine::Ref<CustomButton> backBtn;

    // What Escape does.
    void Back();
    // What F11 does.
    static void ToggleFullScreen();

protected:
    void Update() override;
};
