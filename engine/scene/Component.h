#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Reflector;

// Something attached to a game object. Components are created only through GameObject::AddComponent
// and destroyed with their object or by World::Destroy.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    // The name used for this type in templates and scenes.
    virtual const char* TypeName() const = 0;
    // Lists the authored fields once; templates, scenes, clones and the asset check all use it.
    virtual void Reflect(Reflector&) {}

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
