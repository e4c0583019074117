#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

// The sun: its child 0 (the rays) turns continuously.
class SunAnim : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SunAnim";
    const char* TypeName() const override { return kTypeName; }

    // Seconds per full turn of the rays, scaled time.
    static constexpr float kTimePerSpin = 20;

protected:
    void Start() override;
    void OnDestroy() override;
};
