#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Turning parts and direct children on and off.

// Shows or hides an object or the object of a part that may be missing.
inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
inline void SetActive(const engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

// Deactivates every direct child of parent; grandchildren keep their own flags.
inline void DeactivateChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GetGameObject()->SetActive(false);
}

// Activates every direct child of parent.
inline void ActivateChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GetGameObject()->SetActive(true);
}

// Shows or hides one direct child of parent; an index outside the children does nothing.
inline void SetChildActive(engine::Transform* parent, int index, bool active) {
    if (!parent || index < 0 || index >= parent->ChildCount()) return;
    parent->GetChild(index)->GetGameObject()->SetActive(active);
}
