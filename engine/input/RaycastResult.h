#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {

// One object under a screen point, as a raycaster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // The raycaster's sort order (a canvas's sorting order); higher is in front.
    int sortingOrder = 0;
    // The raycaster's place among all raycasters; later ones are in front of earlier ones with
    // the same sorting order.
    int moduleIndex = 0;
    // Draw order inside the raycaster; higher is in front.
    int depth = 0;
    // The point tested, screen pixels (y down).
    glm::vec2 screenPosition{0};

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
