#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::sdk {

// Delivers the test ad network's callbacks on the main thread: every frame it polls the network on
// real (unscaled) time. Its object is kept across scene loads and also holds the ads' pictures.
class AdsDispatcher : public Behaviour {
public:
    static constexpr const char* kTypeName = "AdsDispatcher";
    const char* TypeName() const override { return kTypeName; }

    // The name of the object it is made on.
    static constexpr const char* kObjectName = "Ads test network";

protected:
    void Update() override;
};

}  // namespace engine::sdk
