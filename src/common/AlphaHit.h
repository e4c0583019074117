#pragma once

#include "engine/scene/Behaviour.h"

// Lets touches through the transparent parts of the UI image on its object: once created, the
// image takes hits only where its sprite's alpha is at least kThreshold.
class AlphaHit : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AlphaHit";
    const char* TypeName() const override { return kTypeName; }

    // Alpha 0..1 below which a touch passes through to what lies behind.
    static constexpr float kThreshold = 0.1f;

protected:
    void Awake() override;
};
