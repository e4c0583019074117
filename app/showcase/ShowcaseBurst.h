#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace showcase {

// Fires a one-shot particle effect when a button is tapped, and on its own every `interval`
// seconds (from `firstAfter` seconds on) so the effect also shows when nobody taps.
class ShowcaseBurst : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShowcaseBurst";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Restarts emission; particles of the previous burst fly on.
    void Fire();

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::ParticleSystem> effect_;
    float firstAfter_ = 1.5f;  // seconds
    float interval_ = 3;       // seconds; 0: only on taps
    float untilNext_ = 0;
};

}  // namespace showcase
