#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class CustomButton;
class HoldToOpen;

// The home screen's buttons: Play opens the level-select menu; the quiet settings button in the corner,
// held for two seconds, asks the parental gate and then opens the grown-ups' panel.
class HomeScreenUI : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HomeScreenUI";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // A tap on it does nothing: the settings button answers only the long press of settingHold.
    engine::Ref<CustomButton> settingBtn;
    engine::Ref<CustomButton> playBtn;
    // The long press on the settings button.
    engine::Ref<HoldToOpen> settingHold;

    // The gate, then the panel once the sum is answered.
    void OpenGrownUpsCorner();

protected:
    void Start() override;
};
