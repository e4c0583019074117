#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/ContactTracker.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D simulation (Box2D). Each fixed step it moves bodies to their transforms where these were
// moved (teleports) and towards their MovePosition targets, runs one step of the fixed timestep,
// writes the simulated poses back to the transforms and sends the collision and trigger callbacks.
// Rigidbody2D and Collider2D join the most recently created physics world while they are enabled.
class PhysicsWorld2D : public EngineSystem {
public:
    static constexpr float kDefaultGravity = -9.81f;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The most recently created physics world that is still alive; null when there is none.
    static PhysicsWorld2D* Current();

    // World units per second squared.
    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);

    void FixedStep() override;
    // One step of dt seconds, with its callbacks.
    void Simulate(float dt);

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    template <class T>
    static void Register(std::vector<T*>& list, T* item);
    template <class T>
    static void Unregister(std::vector<T*>& list, T* item);

    // Before the step.
    void ResolveAttachments();
    void PushBody(Rigidbody2D* rb, float dt);
    void SyncCollider(Collider2D* c);
    void BuildFixture(Collider2D* c, b2Body* body, const std::array<glm::vec2, 4>& corners);
    void DestroyFixture(Collider2D* c);
    // After the step.
    void PullBody(Rigidbody2D* rb);
    void CollectContacts();
    void CollectKinematicContacts(b2Body* body);

    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    ContactTracker contacts_;
    // Set when bodies or colliders come or go, so colliders look for their rigidbody again.
    bool attachmentsDirty_ = false;
    PhysicsWorld2D* previous_ = nullptr;
};

}  // namespace engine
