#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/RaycastResult.h"

namespace engine {

// Something the event system asks what lies under a screen point (a UI canvas). Raycasters
// register while they are active; the event system asks all of them and sorts the hits.
class Raycaster {
public:
    virtual ~Raycaster();

    // Higher sort orders are in front.
    virtual int SortOrder() const = 0;
    // Appends the objects under the screen point (pixels, y down), each with a depth that grows
    // with draw order. The caller sorts.
    virtual void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& hits) = 0;

    // Active raycasters in the order they registered.
    static const std::vector<Raycaster*>& All();

protected:
    void RegisterRaycaster();
    void UnregisterRaycaster();
};

}  // namespace engine
