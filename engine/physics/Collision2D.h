#pragma once

#include <string>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

// What a collision callback learns about the contact: the other object's collider and, for
// convenience, its object and tag. Valid only during the callback.
struct Collision2D {
    // The other object's collider.
    Collider2D* collider = nullptr;
    // This object's collider in the contact.
    Collider2D* otherCollider = nullptr;

    GameObject* GetGameObject() const { return collider->GetGameObject(); }
    const std::string& Tag() const { return GetGameObject()->Tag(); }
    bool CompareTag(std::string_view tag) const { return GetGameObject()->CompareTag(tag); }
    // The other collider's body; null when it is static on its own.
    Rigidbody2D* GetRigidbody() const { return collider->AttachedRigidbody(); }
};

}  // namespace engine
