// Transform's hierarchy operations, which go through the world so activation follows them.
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

// A null parent makes the object a root. The world does the relinking because it also has to
// update ownership and activation.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = GetGameObject();
    World* world = go->GetWorld();
    if (!world) {
        Log::Error("'{}' is not placed in a world yet; use GameObject::AdoptChild while building", go->Path());
        return;
    }
    world->Reparent(go, parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

// Scans the parent's children, or the scene's roots for an object without a parent. An object with
// neither reports 0.
int Transform::SiblingIndex() const {
    GameObject* go = GetGameObject();
    const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (go->Parent())
        siblings = &go->Parent()->Children();
    else if (go->GetScene())
        siblings = &go->GetScene()->Roots();
    if (!siblings) return 0;
    for (size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == go) return static_cast<int>(i);
    return 0;
}

// Does nothing for an object outside a world.
void Transform::SetSiblingIndex(int index) {
    GameObject* go = GetGameObject();
    if (go->GetWorld()) go->GetWorld()->SetSiblingIndex(go, index);
}

// World::SetSiblingIndex clamps the index, so a huge value means the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
