#pragma once

#include "engine/scene/Behaviour.h"

// Placed in the first scene: switches the sparkle under every touch on for the whole run.
class TouchScreenEffectStarter : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TouchScreenEffectStarter";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Start() override;
};
