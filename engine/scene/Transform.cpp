/*
 * Stores a local pose and derives world values from it by walking up the parents. The world matrix
 * is cached: setters mark it dirty together with those of the descendants, and LocalToWorld
 * rebuilds it on demand. World setters convert their input into the parent's space and go through
 * the local setters, so subclasses that override SetLocalPosition see those moves too.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// fmod keeps the sign, so -30 becomes 330 and 725 becomes 5. Values within 1e-4 of 360 snap to 0,
// which also covers tiny negative angles that round up to 360.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
}

glm::quat FromEuler(glm::vec3 deg) {
    // Z, then X, then Y, as component engines apply Euler angles.
    glm::vec3 r = glm::radians(deg);
    // The rightmost quaternion acts first. ToEuler extracts in the matching YXZ order, so the two
    // must change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(glm::quat q) {
    glm::mat4 m = glm::mat4_cast(q);
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

// Position and scale are handed to the reflector directly, bypassing the setters, hence the
// MarkDirty at the end.
void Transform::Reflect(Reflector& r) {
    const glm::vec3 before = LocalEulerAngles();
    glm::vec3 euler = before;
    r.Field("position", localPosition_);
    r.Field("rotation", euler);
    r.Field("scale", localScale_);
    // Only a changed angle is written back: the round trip through Euler angles is not exact.
    if (euler != before) localRotation_ = FromEuler(euler);
    MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) { SetLocalPositionRaw(p); }

void Transform::SetLocalPositionRaw(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
    // Keeps the quaternion at unit length, so rounding from repeated products cannot bring scaling
    // into the matrix.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}

// The result refers to the cache, so copy it if it must survive a later change of pose or parent.
const glm::mat4& Transform::LocalToWorld() const {
    if (!dirty_) return localToWorld_;
    // Scale acts first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    Transform* parent = Parent();
    localToWorld_ = parent ? parent->LocalToWorld() * local : local;
    dirty_ = false;
    return localToWorld_;
}

// Inverted anew on each call, so keep the result when converting many points; a zero scale has no
// inverse.
glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }
glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const { return glm::vec3(WorldToLocal() * glm::vec4(p, 1)); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(glm::vec3 p) {
    Transform* parent = Parent();
    // The virtual setter is used on purpose: a RectTransform must update its anchored position as
    // well.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// Multiplies the rotations up the chain instead of reading the matrix, where scale is mixed in.
glm::quat Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat q) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

// A per-axis product that ignores rotations between the levels, so it is only approximate when a
// rotated child has an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::MarkDirty() const {
    // Stopping here relies on a dirty transform having only dirty descendants. LocalToWorld keeps
    // that true by cleaning the parents before the child.
    if (dirty_) return;
    dirty_ = true;
    GameObject* go = GetGameObject();
    if (!go) return;
    for (auto& child : go->children_) child->transform_->MarkDirty();
}

Transform* Transform::Parent() const {
    GameObject* go = GetGameObject();
    return go && go->parent_ ? go->parent_->GetTransform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = GetGameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->GetTransform();
}

// Each step takes the first direct child with the name and never backtracks, so with two children
// called "Panel", "Panel/Title" searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& child : current->GetGameObject()->children_)
            if (child->Name() == name) {
                next = child->GetTransform();
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself; World::Reparent relies on this to refuse making an
// object its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
