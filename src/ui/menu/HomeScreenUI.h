#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class CustomButton;

// The home screen's buttons: Play opens the level-select menu.
class HomeScreenUI : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HomeScreenUI";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Shown, with nothing bound to it.
    engine::Ref<CustomButton> settingBtn;
    engine::Ref<CustomButton> playBtn;

protected:
    void Start() override;
};
