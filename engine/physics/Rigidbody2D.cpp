/*
 * Keeps the authored settings of a 2D body and forwards them to its Box2D body while there is one.
 * The setters store their field first, so a call made without a body still counts as a change to
 * the component. Most then push the whole set through ApplySettings. Mass takes a slower path: it
 * is only marked dirty, and ApplyMass writes it out when it is next called.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        // Dynamic leaves the switch, and so does a value outside the enum, so both become a
        // dynamic body.
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::Reflect(Reflector& r) {
    r.Field("bodyType", bodyType_);
    r.Field("gravityScale", gravityScale_);
    r.Field("mass", mass_);
    r.Field("simulated", simulated_);
    r.Field("useFullKinematicContacts", useFullKinematicContacts_);
    r.Field("freezeRotation", freezeRotation_);
}

Rigidbody2D::~Rigidbody2D() {
    // Null when the component was enabled while no world existed, as OnEnable then adds it to
    // none.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    // Leaves the world it joined, not Current(), which may be a newer world by now.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    massDirty_ = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    ApplySettings();
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

glm::vec2 Rigidbody2D::Position() const {
    if (body_ && simulated_) return {body_->GetPosition().x, body_->GetPosition().y};
    glm::vec3 p = GetTransform()->Position();
    return {p.x, p.y};
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToBox2D(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetEnabled(simulated_);
    // Changing the type or the rotation lock makes Box2D recompute the mass.
    massDirty_ = true;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || !massDirty_) return;
    // Cleared before the checks below, so an unusable mass is warned about once, not on every
    // call, until a setter marks it again.
    massDirty_ = false;
    if (body_->GetType() != b2_dynamicBody) return;
    // The negated comparison also catches NaN, which a plain mass_ <= 0 would let through.
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        Log::Warning("Rigidbody2D on '{}' has mass {}; keeping the mass of its shapes", GetGameObject()->Path(), mass_);
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    // Scale the inertia with the mass so the shapes keep their distribution.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
}

}  // namespace engine
