#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Deactivates every direct child of parent; grandchildren keep their own flags.
inline void DeactivateChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GetGameObject()->SetActive(false);
}
