#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Turning direct children on and off.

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
