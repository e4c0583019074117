#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself is
// owned by GameObject; these accessors read it through the transforms.
class Transform : public Component {
public:
    static constexpr const char* kTypeName = "Transform";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    // Local space (relative to the parent).
    glm::vec3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    // Euler angles in degrees, each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);

    // World space.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;

    // Hierarchy.
    Transform* Parent() const;
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Called by the hierarchy when the parent changes or the world matrix must be rebuilt.
    void MarkDirty() const;

protected:
    // Sets the stored local position without any layout side effects.
    void SetLocalPositionRaw(glm::vec3 p);
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 localToWorld_{1};
    mutable bool dirty_ = true;
};

}  // namespace engine
