/*
 * Ties a collider's place in the physics world to its enabled state and lifetime. Removal goes
 * through world_, which RemoveCollider nulls, so disabling and then destroying removes it once.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/reflect/Reflector.h"

namespace engine {

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset_);
}

Collider2D::~Collider2D() {
    if (world_) world_->RemoveCollider(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

}  // namespace engine
