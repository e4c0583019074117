#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

PhysicsWorld2D* gCurrentPhysicsWorld2D = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A simulated pose closer than this to the transform's is not written back (world units, radians).
constexpr float kPositionTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;

// The 2D pose of a transform: its world x and y and its rotation about z (radians).
struct Pose2D {
    b2Vec2 position;
    float angle = 0;
};

Pose2D PoseOf(const Transform* t) {
    glm::vec3 p = t->Position();
    glm::vec3 x = t->Rotation() * glm::vec3(1, 0, 0);
    return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

bool SamePosition(b2Vec2 a, b2Vec2 b) {
    return std::abs(a.x - b.x) <= kPositionTolerance && std::abs(a.y - b.y) <= kPositionTolerance;
}

bool SameAngle(float a, float b) { return std::abs(std::remainder(a - b, 2 * b2_pi)) <= kAngleTolerance; }

// Moves a body to where its transform is, if the transform was moved since they last agreed.
void FollowTransform(b2Body* body, const Transform* t, PoseStamp& synced) {
    if (synced.Matches(t)) return;
    Pose2D pose = PoseOf(t);
    body->SetTransform(pose.position, pose.angle);
    // Box2D leaves a sleeping body's contacts with a static body alone, so bodies resting on a moved
    // one would sleep on in mid-air.
    body->SetAwake(true);
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    synced.Take(t);
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

bool HasFullKinematicContacts(b2Body* b) {
    Rigidbody2D* rb = RigidbodyOf(b);
    return b->GetType() == b2_kinematicBody && rb && rb->UseFullKinematicContacts();
}

// Whether a pair Box2D keeps in its contact list touches after the step. Box2D updates its own
// flag only at the start of the next step, so the pair is tested at the poses the step ended with.
bool Touching(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    if (fa->IsSensor() || fb->IsSensor())
        return b2TestOverlap(fa->GetShape(), contact->GetChildIndexA(), fb->GetShape(), contact->GetChildIndexB(), xa,
                             xb);
    b2Manifold manifold;
    contact->Evaluate(&manifold, xa, xb);
    return manifold.pointCount > 0;
}

// Finds the overlaps Box2D leaves out because neither body is dynamic: a kinematic body with
// triggers, with static or kinematic colliders when it asks for full kinematic contacts.
class KinematicOverlapQuery : public b2QueryCallback {
public:
    KinematicOverlapQuery(b2Fixture* fixture, ContactTracker& tracker) : fixture_(fixture), tracker_(tracker) {}

    bool ReportFixture(b2Fixture* other) override {
        b2Body* a = fixture_->GetBody();
        b2Body* b = other->GetBody();
        if (a == b || b->GetType() == b2_dynamicBody) return true;
        bool trigger = fixture_->IsSensor() || other->IsSensor();
        if (!trigger && !HasFullKinematicContacts(a) && !HasFullKinematicContacts(b)) return true;
        if (!b2TestOverlap(fixture_->GetShape(), 0, other->GetShape(), 0, a->GetTransform(), b->GetTransform()))
            return true;
        tracker_.Add(ColliderOf(fixture_), ColliderOf(other), trigger);
        return true;
    }

private:
    b2Fixture* fixture_;
    ContactTracker& tracker_;
};

// The shape's corners in its body's space. A body's pose is its transform's position and rotation
// about z, so the body's space is that transform's local space times its scale; a collider on a
// child object goes through the hierarchy between the two. Read from the transforms, not from the
// body, so that a body at rest gives the same corners every step and its fixture is not rebuilt.
std::array<glm::vec2, 4> BodySpaceCorners(const Collider2D* c) {
    const Rigidbody2D* rb = c->AttachedRigidbody();
    const Transform* bodyTransform = rb ? rb->GetTransform() : c->GetTransform();
    glm::vec2 scale(bodyTransform->LossyScale());
    std::array<glm::vec2, 4> corners = c->LocalCorners();
    if (bodyTransform == c->GetTransform()) {
        for (glm::vec2& p : corners) p *= scale;
        return corners;
    }
    glm::mat4 toBody = bodyTransform->WorldToLocal() * c->GetTransform()->LocalToWorld();
    for (glm::vec2& p : corners) p = scale * glm::vec2(toBody * glm::vec4(p, 0, 1));
    return corners;
}

// The rigidbody nearest up the hierarchy that is in the simulation.
Rigidbody2D* FindRigidbody(const Collider2D* c) {
    for (const GameObject* g = c->GetGameObject(); g; g = g->Parent()) {
        Rigidbody2D* rb = g->GetComponent<Rigidbody2D>();
        if (rb && rb->InWorld()) return rb;
    }
    return nullptr;
}

}  // namespace

template <class T>
void PhysicsWorld2D::Register(std::vector<T*>& list, T* item) {
    item->registryIndex_ = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T>
void PhysicsWorld2D::Unregister(std::vector<T*>& list, T* item) {
    int index = item->registryIndex_;
    list[index] = list.back();
    list[index]->registryIndex_ = index;
    list.pop_back();
    item->registryIndex_ = -1;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0, kDefaultGravity))), previous_(gCurrentPhysicsWorld2D) {
    gCurrentPhysicsWorld2D = this;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world forget it; the Box2D world frees their bodies and fixtures.
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->registryIndex_ = -1;
    }
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->registryIndex_ = -1;
    }
    if (gCurrentPhysicsWorld2D == this) gCurrentPhysicsWorld2D = previous_;
}

PhysicsWorld2D* PhysicsWorld2D::Current() { return gCurrentPhysicsWorld2D; }

glm::vec2 PhysicsWorld2D::Gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) { world_->SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld2D::FixedStep() { Simulate(Time::FixedDeltaTime()); }

void PhysicsWorld2D::Simulate(float dt) {
    if (!(dt > 0)) return;
    ResolveAttachments();
    for (Rigidbody2D* rb : bodies_) PushBody(rb, dt);
    for (Collider2D* c : colliders_) SyncCollider(c);
    for (Rigidbody2D* rb : bodies_) rb->ApplyMass();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : bodies_) PullBody(rb);
    CollectContacts();
}

// Registration --------------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    Pose2D pose = PoseOf(rb->GetTransform());
    b2BodyDef def;
    def.position = pose.position;
    def.angle = pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->synced_.Take(rb->GetTransform());
    rb->world_ = this;
    rb->ApplySettings();
    rb->body_->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
    Register(bodies_, rb);
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    // Its colliders lose their fixtures with the body; they become static on their own next step.
    for (Collider2D* c : colliders_) {
        if (c->rigidbody_ != rb) continue;
        DestroyFixture(c);
        c->rigidbody_ = nullptr;
    }
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->moveTarget_.reset();
    rb->velocityBeforeMove_.reset();
    Unregister(bodies_, rb);
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    c->world_ = this;
    Register(colliders_, c);
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    DestroyFixture(c);
    if (c->ownBody_) world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->world_ = nullptr;
    Unregister(colliders_, c);
}

// Before the step -----------------------------------------------------------------------------

void PhysicsWorld2D::ResolveAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    for (Collider2D* c : colliders_) {
        Rigidbody2D* rb = FindRigidbody(c);
        if (rb == c->rigidbody_) continue;
        DestroyFixture(c);
        if (rb && c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        c->rigidbody_ = rb;
    }
}

void PhysicsWorld2D::PushBody(Rigidbody2D* rb, float dt) {
    b2Body* body = rb->body_;
    FollowTransform(body, rb->GetTransform(), rb->synced_);
    if (!rb->moveTarget_) return;
    b2Vec2 target(rb->moveTarget_->x, rb->moveTarget_->y);
    rb->moveTarget_.reset();
    if (body->GetType() == b2_staticBody) return;
    // The velocity that reaches the target in this one step, with gravity off so it arrives exactly.
    rb->velocityBeforeMove_ = rb->Velocity();
    body->SetLinearVelocity((1 / dt) * (target - body->GetPosition()));
    body->SetGravityScale(0);
}

void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    b2Body* body = c->rigidbody_ ? c->rigidbody_->body_ : c->ownBody_;
    if (!body) {
        Pose2D pose = PoseOf(c->GetTransform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.position;
        def.angle = pose.angle;
        body = c->ownBody_ = world_->CreateBody(&def);
        c->ownBodySynced_.Take(c->GetTransform());
    } else if (!c->rigidbody_) {
        FollowTransform(body, c->GetTransform(), c->ownBodySynced_);
    }
    std::array<glm::vec2, 4> corners = BodySpaceCorners(c);
    if (c->fixture_ && c->builtTrigger_ == c->IsTrigger() && c->builtCorners_ == corners) return;
    DestroyFixture(c);
    BuildFixture(c, body, corners);
}

void PhysicsWorld2D::BuildFixture(Collider2D* c, b2Body* body, const std::array<glm::vec2, 4>& corners) {
    c->builtCorners_ = corners;
    c->builtTrigger_ = c->IsTrigger();
    // Box2D cannot take a shape thinner than its slop; such a collider stays out of the world.
    for (size_t i = 0; i < corners.size(); ++i) {
        glm::vec2 edge = corners[(i + 1) % corners.size()] - corners[i];
        if (std::isfinite(edge.x) && std::isfinite(edge.y) && glm::dot(edge, edge) > 4 * b2_linearSlop * b2_linearSlop)
            continue;
        if (!c->degenerateLogged_)
            Log::Warning("{} on '{}' is too small or not finite; it does not collide", c->TypeName(),
                         c->GetGameObject()->Path());
        c->degenerateLogged_ = true;
        return;
    }
    b2Vec2 points[4];
    for (size_t i = 0; i < corners.size(); ++i) points[i] = {corners[i].x, corners[i].y};
    b2PolygonShape shape;
    shape.Set(points, 4);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = c->IsTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&def);
    if (c->rigidbody_) c->rigidbody_->massDirty_ = true;
}

void PhysicsWorld2D::DestroyFixture(Collider2D* c) {
    if (!c->fixture_) return;
    c->fixture_->GetBody()->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    if (c->rigidbody_) c->rigidbody_->massDirty_ = true;
}

// After the step ------------------------------------------------------------------------------

void PhysicsWorld2D::PullBody(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (rb->velocityBeforeMove_) {
        rb->SetVelocity(*rb->velocityBeforeMove_);
        rb->velocityBeforeMove_.reset();
        body->SetGravityScale(rb->GravityScale());
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) return;
    Transform* t = rb->GetTransform();
    Pose2D now = PoseOf(t);
    if (!SamePosition(now.position, body->GetPosition()))
        t->SetPosition({body->GetPosition().x, body->GetPosition().y, t->Position().z});
    if (!SameAngle(now.angle, body->GetAngle())) t->SetRotation(glm::angleAxis(body->GetAngle(), glm::vec3(0, 0, 1)));
    rb->synced_.Take(t);
}

void PhysicsWorld2D::CollectContacts() {
    contacts_.Begin();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!Touching(contact)) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        contacts_.Add(ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor());
    }
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_kinematicBody && body->IsEnabled()) CollectKinematicContacts(body);
    contacts_.Dispatch();
}

void PhysicsWorld2D::CollectKinematicContacts(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        KinematicOverlapQuery query(f, contacts_);
        world_->QueryAABB(&query, f->GetAABB(0));
    }
}

}  // namespace engine
