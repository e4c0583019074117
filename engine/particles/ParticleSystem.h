#pragma once

#include <array>
#include <algorithm>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/RandomRange.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A burst of count particles when the system's clock passes time (seconds into each cycle).
struct ParticleBurst {
    float time = 0;
    int count = 10;

    void Reflect(Reflector& r);
};

// Emits and moves particles; it draws nothing itself. A ParticleSystemRenderer on the same object
// draws them in the world (world units), a ParticleGraphic under a canvas draws them on the canvas in
// hierarchy order (canvas units). Every length and speed is in the units of the object's own space.
//
// The clock runs from 0 to duration seconds, then starts again when looping; bursts fire as it passes
// their time, and rateOverTime adds particles per second in between. Particles live in fixed storage of
// maxParticles made when the system plays, so emitting and moving them never allocates; emissions past
// the cap are dropped. Update moves them on scaled time in steps of at most 0.03 s. Random start values
// come from engine::Random, so a run with the same seed repeats itself.
//
// Simulation space Local keeps particles in the object's space, so they follow it when it moves; World
// leaves them where they were born. The object being disabled clears its particles and stops it, so a
// pooled copy starts afresh when it is used again (and plays at once when playOnAwake is set).
class ParticleSystem : public Behaviour {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    enum class SimulationSpace { Local, World };
    // The longest simulation step, seconds; longer frames are split into equal steps.
    static constexpr float kMaxStep = 0.03f;
    // Gravity at gravityModifier 1, in units of the object's own space per second squared. It pulls
    // down the screen however the object is turned.
    static constexpr float kGravity = 9.81f;

    // Starts the clock from 0 (a system already playing keeps on); withChildren plays the systems
    // on child objects too.
    void Play(bool withChildren = true);
    // Ends emission; particles already out finish their lives.
    void Stop(bool withChildren = true);
    // Removes every particle at once (emission goes on if it is playing).
    void Clear(bool withChildren = true);
    // Playing, or particles still out.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return playing_; }
    // Still emitting: playing and, unless looping, not past its duration.
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }
    const Particle* Particles() const { return particles_.data(); }

    // Advances the simulation by seconds (scaled time), in steps of at most kMaxStep.
    void Simulate(float seconds);
    // Adds count particles at once, up to maxParticles, whether or not it is playing.
    void Emit(int count);

    // Authored settings.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool Looping() const { return looping_; }
    void SetLooping(bool v) { looping_ = v; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    FloatRange& StartLifetime() { return startLifetime_; }
    FloatRange& StartSpeed() { return startSpeed_; }
    FloatRange& StartSize() { return startSize_; }
    FloatRange& StartRotation() { return startRotation_; }
    FloatRange& RotationSpeed() { return rotationSpeed_; }
    ColorRange& StartColor() { return startColor_; }
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float g) { gravityModifier_ = g; }
    SimulationSpace GetSimulationSpace() const { return simulationSpace_; }
    void SetSimulationSpace(SimulationSpace s) { simulationSpace_ = s; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int max);
    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
    std::vector<ParticleBurst>& Bursts() { return bursts_; }
    ParticleShape& Shape() { return shape_; }
    AnimationCurve& SizeOverLifetime() { return sizeOverLifetime_; }
    Gradient& ColorOverLifetime() { return colorOverLifetime_; }

    // The largest size a particle starts with, units; drawers pick texture resolutions by it.
    float LargestStartSize() const { return std::max(startSize_.min, startSize_.max); }
    // Maps the simulation space to world space: the object's transform, or identity for World.
    glm::mat4 SimulationToWorld() const;

    // One particle as drawn: corners top-left, top-right, bottom-right, bottom-left in the simulation
    // space, and its colour now.
    struct Quad {
        std::array<glm::vec2, 4> corners;
        Color color;
    };
    template <class Sink>
    void ForEachQuad(Sink&& sink) const {
        for (int i = 0; i < count_; ++i) sink(QuadOf(particles_[i]));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    template <class F>
    bool AnySystem(bool withChildren, F&& f) const;

    void Step(float dt);
    void Move(float dt);
    // Gravity in the simulation space, units per second squared.
    glm::vec2 Gravity() const;
    void AdvanceClock(float dt);
    // Emits what the rate and the bursts give over the clock span [from, to).
    void EmitBetween(float from, float to);
    void EnsureStorage();
    Quad QuadOf(const Particle& p) const;

    float duration_ = 5;
    bool looping_ = true;
    bool playOnAwake_ = true;
    FloatRange startLifetime_{5};
    FloatRange startSpeed_{5};
    FloatRange startSize_{1};
    FloatRange startRotation_{0};
    FloatRange rotationSpeed_{0};
    ColorRange startColor_;
    float gravityModifier_ = 0;
    SimulationSpace simulationSpace_ = SimulationSpace::Local;
    int maxParticles_ = 1000;
    float rateOverTime_ = 10;
    std::vector<ParticleBurst> bursts_;
    ParticleShape shape_;
    AnimationCurve sizeOverLifetime_;
    Gradient colorOverLifetime_;

    std::vector<Particle> particles_;  // fixed storage; the first count_ are alive
    int count_ = 0;
    float clock_ = 0;          // seconds into the current cycle
    float rateRemainder_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
