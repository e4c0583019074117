#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class AssetFaults;
class GameObject;
class Transform;
class Reflector;

// Kinds of component that the engine's per-frame walks look for. A component names its kinds once,
// in its constructor, so the walks can skip every other component without a cast.
enum ComponentKind : uint32_t {
    kKindGraphic = 1u << 0,
    kKindRenderer = 1u << 1,
    kKindScrollRect = 1u << 2,
    kKindCanvasGroup = 1u << 3,
    kKindRectClip = 1u << 4,
};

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
    // Checks what single fields cannot: authored counts that must agree (nails and their places).
    // Runs after the file's references are resolved, on templates, scenes and the asset check, and
    // may run on a live component; it reads only, and must cope with missing references.
    virtual void Validate(AssetFaults&) const {}

    template <class T>
    T* GetComponent() const;

    // The ComponentKind bits of this component.
    uint32_t Kinds() const { return kinds_; }

protected:
    Component() = default;
    // For constructors: adds kinds before the component joins an object.
    void AddKinds(uint32_t kinds) { kinds_ |= kinds; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    uint32_t kinds_ = 0;
};

}  // namespace engine
