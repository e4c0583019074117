/*
 * Simulates a particle emitter: Update cuts the frame time into steps, and a step first advances
 * the emission clock, which births particles from bursts and the rate, then ages and moves the
 * living ones. The living are the first count_ entries of particles_, a pool that EnsureStorage
 * sizes to maxParticles_, so a birth appends and a death pulls in the last entry. emitting_ says
 * the clock still runs; playing_ outlasts it in a one-shot system until the pool is empty. QuadOf
 * turns a particle into corners and a colour for drawing.
 */
#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A cycle shorter than this would wrap many times in one step; durations are held at least this long.
constexpr float kMinDuration = 0.05f;
// Rate emission forgives float drift of this much of a particle, so 10 per second over 50 steps of
// 0.02 s gives 10, not 9.
constexpr float kRateSlack = 1e-3f;
// The most particles one system keeps, whatever is authored.
constexpr int kParticleLimit = 100000;

// Calls f on every particle system of object and its descendants, depth first, until f says true.
template <class F>
bool AnySystemIn(const GameObject& object, F&& f) {
    for (auto& c : object.Components()) {
        auto* system = dynamic_cast<ParticleSystem*>(c.get());
        if (system && f(*system)) return true;
    }
    for (auto& child : object.Children())
        if (AnySystemIn(*child, f)) return true;
    return false;
}

}  // namespace

void ParticleBurst::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("count", count);
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("duration", duration_);
    r.Field("looping", looping_);
    r.Field("playOnAwake", playOnAwake_);
    r.Field("startLifetime", startLifetime_);
    r.Field("startSpeed", startSpeed_);
    r.Field("startSize", startSize_);
    r.Field("startRotation", startRotation_);
    r.Field("rotationSpeed", rotationSpeed_);
    r.Field("startColor", startColor_);
    r.Field("gravityModifier", gravityModifier_);
    r.Field("simulationSpace", simulationSpace_);
    r.Field("maxParticles", maxParticles_);
    r.Field("rateOverTime", rateOverTime_);
    r.Field("bursts", bursts_);
    r.Field("shape", shape_);
    r.Field("sizeOverLifetime", sizeOverLifetime_);
    r.Field("colorOverLifetime", colorOverLifetime_);
}

// Control -----------------------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    // Answering false for each system keeps the search going, so f reaches the whole subtree.
    AnySystemIn(*GetGameObject(), [&f](ParticleSystem& s) {
        f(s);
        return false;
    });
}

template <class F>
bool ParticleSystem::AnySystem(bool withChildren, F&& f) const {
    if (!withChildren || !GetGameObject()) return f(*this);
    return AnySystemIn(*GetGameObject(), [&f](const ParticleSystem& s) { return f(s); });
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A playing system is not restarted. That includes a one-shot that has finished emitting
        // but still has living particles.
        if (s.playing_) return;
        s.EnsureStorage();
        s.playing_ = true;
        s.emitting_ = true;
        // Only the clock and the rate restart; particles left from an earlier run live on.
        s.clock_ = 0;
        s.rateRemainder_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // count_ is left alone, so living particles keep moving and ageing until they expire.
        s.playing_ = false;
        s.emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.count_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    return AnySystem(withChildren, [](const ParticleSystem& s) { return s.playing_ || s.count_ > 0; });
}

void ParticleSystem::SetMaxParticles(int max) {
    maxParticles_ = max;
    // While the pool is still empty, the clamping and sizing wait for the first Play or Emit.
    if (!particles_.empty()) EnsureStorage();
}

void ParticleSystem::EnsureStorage() {
    int held = std::clamp(maxParticles_, 0, kParticleLimit);
    if (held != maxParticles_) {
        Log::Warning("ParticleSystem on {}: maxParticles {} is outside 0..{}; using {}",
                     GetGameObject() ? GetGameObject()->Path() : "?", maxParticles_, kParticleLimit, held);
        maxParticles_ = held;
    }
    if (particles_.size() != size_t(maxParticles_)) particles_.resize(size_t(maxParticles_));
    // Lowering the limit drops the particles at the end of the pool.
    count_ = std::min(count_, maxParticles_);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    count_ = 0;
}

// Simulation --------------------------------------------------------------------------------------

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    // Written as !(seconds > 0) so that NaN is turned away too.
    if (!(seconds > 0) || (!playing_ && count_ == 0)) return;
    // The slack keeps float error from splitting an exact multiple of the step into one step more.
    int steps = int(std::ceil(seconds / kMaxStep - 1e-4f));
    // The time is split evenly, not into full steps and a remainder. With a kMaxStep of 0.02, 0.05
    // s would become 3 steps of 0.0167 s.
    float dt = seconds / float(steps);
    for (int i = 0; i < steps; ++i) Step(dt);
}

void ParticleSystem::Step(float dt) {
    // Particles born in this step move with it, so a burst at 0 is dt old after the first step.
    if (emitting_) AdvanceClock(dt);
    Move(dt);
    // A finished one-shot system stops playing once its last particle is gone.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

glm::vec2 ParticleSystem::Gravity() const {
    glm::vec2 down(0, -kGravity * gravityModifier_);
    if (gravityModifier_ == 0 || !GetTransform()) return down;
    // Straight down on screen whatever the object's rotation, kGravity of the object's own units.
    const Transform* t = GetTransform();
    // The length of the matrix's first column is the object's x scale in the world. The w of 0
    // keeps translation out of the later transform.
    glm::vec4 world(down * glm::length(glm::vec3(t->LocalToWorld()[0])), 0, 0);
    if (simulationSpace_ == SimulationSpace::World) return glm::vec2(world);
    // Taking the world vector back through the inverse cancels the object's rotation, which
    // drawing applies again.
    return glm::vec2(t->WorldToLocal() * world);
}

void ParticleSystem::Move(float dt) {
    glm::vec2 gravity = Gravity();
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap-remove: order among particles does not matter, storage stays put.
            p = particles_[--count_];
            // i stays put because this slot now holds a particle that has not been aged in this
            // step.
            continue;
        }
        // Velocity changes first and the position uses the new value; swapping these lines would
        // alter every path under gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
}

void ParticleSystem::AdvanceClock(float dt) {
    float duration = std::max(duration_, kMinDuration);
    float end = clock_ + dt;
    if (end < duration) {
        EmitBetween(clock_, end);
        clock_ = end;
        return;
    }
    // The step crosses the end of the cycle, so it is emitted in two parts. With duration 1, clock
    // 0.95 and dt 0.1, these are 0.95..1 and, when looping, 0..0.05.
    EmitBetween(clock_, duration);
    if (!looping_) {
        clock_ = duration;
        emitting_ = false;
        return;
    }
    // Wraps once only, which assumes dt is no longer than the duration.
    clock_ = end - duration;
    EmitBetween(0, clock_);
}

void ParticleSystem::EmitBetween(float from, float to) {
    int count = 0;
    // from counts and to does not, so a burst on the border between two steps fires once, and one
    // timed at the cycle's end does not fire.
    for (const ParticleBurst& burst : bursts_)
        if (burst.time >= from && burst.time < to) count += std::max(burst.count, 0);
    rateRemainder_ += std::max(rateOverTime_, 0.f) * (to - from);
    int fromRate = int(rateRemainder_ + kRateSlack);
    // The fraction carries over to the next step. It can be slightly negative after the slack
    // rounded up, and later steps make up for it.
    rateRemainder_ -= float(fromRate);
    Emit(count + fromRate);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Emit may run before any Play, so the pool may not exist yet.
    EnsureStorage();
    bool world = simulationSpace_ == SimulationSpace::World && GetTransform();
    glm::mat4 toWorld = world ? GetTransform()->LocalToWorld() : glm::mat4(1);
    // Sizes born in world space take the object's scale with them.
    float scale = world ? glm::length(glm::vec3(toWorld[0])) : 1.f;
    // Births beyond the limit are dropped, not queued: 990 living of 1000 and a count of 50 give
    // 10.
    for (int n = std::min(count, maxParticles_ - count_); n > 0; --n) {
        // The slot may still hold a dead particle's data, so every field is set below.
        Particle& p = particles_[count_++];
        ParticleShape::Emission e = shape_.Pick();
        float speed = startSpeed_.Pick();
        p.position = glm::vec2(toWorld * glm::vec4(e.position, 0, 1));
        // w is 0 here and 1 for the position: a velocity takes the object's rotation and scale but
        // not its place.
        p.velocity = glm::vec2(toWorld * glm::vec4(e.direction * speed, 0, 0));
        p.lifetime = startLifetime_.Pick();
        p.size = startSize_.Pick() * scale;
        p.rotation = startRotation_.Pick();
        p.rotationSpeed = rotationSpeed_.Pick();
        p.color = startColor_.Pick();
        p.age = 0;
    }
}

// Drawing -----------------------------------------------------------------------------------------

glm::mat4 ParticleSystem::SimulationToWorld() const {
    if (simulationSpace_ == SimulationSpace::World || !GetTransform()) return glm::mat4(1);
    return GetTransform()->LocalToWorld();
}

ParticleSystem::Quad ParticleSystem::QuadOf(const Particle& p) const {
    float t = p.NormalizedAge();
    // An empty curve evaluates to 0 and would hide the particle, so it counts as 1 here.
    float size = p.size * (sizeOverLifetime_.Empty() ? 1.f : sizeOverLifetime_.Evaluate(t));
    Quad q;
    q.color = colorOverLifetime_.Empty() ? p.color : p.color * colorOverLifetime_.Evaluate(t);
    float radians = glm::radians(p.rotation);
    glm::vec2 x = glm::vec2(std::cos(radians), std::sin(radians)) * (size * 0.5f);
    // y is x turned 90 degrees counter-clockwise. Corners run top-left, top-right, bottom-right,
    // bottom-left, matching ParticleSprite's uvs; size 2 at rotation 0 puts the first at (-1, 1)
    // from the centre.
    glm::vec2 y(-x.y, x.x);
    q.corners = {p.position - x + y, p.position + x + y, p.position + x - y, p.position - x - y};
    return q;
}

}  // namespace engine
