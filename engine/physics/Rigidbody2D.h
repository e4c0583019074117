#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/PoseStamp.h"
#include "engine/scene/Behaviour.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

// How a body takes part in the simulation. Dynamic bodies fall and are pushed; kinematic bodies move
// only by velocity or MovePosition and push dynamic ones; static bodies never move.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Puts its object (and the colliders on it and its children) under the 2D simulation. While
// enabled, the body and the transform are kept in step: moving the transform teleports the body,
// and the simulated pose is written back after each step (x, y and the rotation about z).
class Rigidbody2D : public Behaviour {
public:
    static constexpr const char* kTypeName = "Rigidbody2D";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Kilograms; used by dynamic bodies.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // An unsimulated body keeps its colliders out of every contact.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Lets a kinematic body contact static and kinematic colliders too.
    bool UseFullKinematicContacts() const { return useFullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool full) { useFullKinematicContacts_ = full; }
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // World units per second.
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    // Moves the body to p (world units) during the next step, sweeping through the world so that
    // contacts on the way are reported. The last call before a step wins.
    void MovePosition(glm::vec2 p) { moveTarget_ = p; }
    // The body's position in world units (the transform's while the body is not simulated).
    glm::vec2 Position() const;
    // True while the body is part of a physics world (enabled on an active object).
    bool InWorld() const { return body_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // Pushes every field to the Box2D body.
    void ApplySettings();
    // Box2D recomputes mass from the fixtures; this brings it back to the authored mass.
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool simulated_ = true;
    bool useFullKinematicContacts_ = false;
    bool freezeRotation_ = false;

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    int registryIndex_ = -1;
    PoseStamp synced_;
    bool massDirty_ = true;
    glm::vec2 velocity_{0};  // kept while there is no Box2D body
    std::optional<glm::vec2> moveTarget_;
    // Set while a MovePosition step runs: the velocity to restore after it.
    std::optional<glm::vec2> velocityBeforeMove_;
};

}  // namespace engine
