#pragma once

#include "engine/scene/Behaviour.h"

namespace Zav::AdMediation {

// Placed on an object of the start-up scene: keeps that object across scene loads and puts the ad
// manager under it.
class Bootstrap : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Bootstrap";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Awake() override;
};

}  // namespace Zav::AdMediation
