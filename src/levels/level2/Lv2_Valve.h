#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Level2 {

// The valve of the milk panel, driven by a held finger: while held it turns and the milk in the panel
// drains; a release stops both where they are. A full panel drains in kDrainSeconds of holding in
// all, however often the finger lets go; OnComplete runs when it is empty.
class Lv2_Valve : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Valve";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    static constexpr float kDrainSeconds = 2;
    // Degrees the valve turns (clockwise) in kDrainSeconds.
    static constexpr float kTurnDegrees = 720;

    // A full panel, the valve upright, nothing running.
    void SetDefault();
    // The valve stays where it is authored.
    void ResetPos() {}
    // Drains what is left and turns the valve.
    void PlayAnim();
    // Stops both where they are.
    void Pause();

    std::function<void()> OnComplete;
    // The milk seen in the panel, a filled image.
    engine::Ref<engine::Image> milk;
};

}  // namespace Level2
