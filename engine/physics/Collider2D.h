#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/PoseStamp.h"
#include "engine/scene/Behaviour.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A shape that collides. It moves with the nearest Rigidbody2D on its object or an ancestor; without
// one it is static. Enabling it adds its shape to the simulation and disabling it removes the shape
// (ending its contacts). Triggers report overlaps instead of pushing.
class Collider2D : public Behaviour {
public:
    void Reflect(Reflector& r) override;
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Centre of the shape in the object's local space.
    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset) { offset_ = offset; }
    // The body this collider moves with; null when it is static on its own.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }

    // Corners of the shape in the object's local space.
    virtual std::array<glm::vec2, 4> LocalCorners() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    bool isTrigger_ = false;
    glm::vec2 offset_{0};

    PhysicsWorld2D* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    // The static body of a collider that no rigidbody carries.
    b2Body* ownBody_ = nullptr;
    PoseStamp ownBodySynced_;
    Rigidbody2D* rigidbody_ = nullptr;
    int registryIndex_ = -1;
    // The fixture as last built: corners in the body's space and the trigger flag.
    std::array<glm::vec2, 4> builtCorners_{};
    bool builtTrigger_ = false;
    // Logged once per collider when its shape is too small to simulate.
    bool degenerateLogged_ = false;
};

}  // namespace engine
