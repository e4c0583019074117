#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Zav::ActionLib {

// A world-space rectangle taken from a UI rectangle: centred on its world position, its size in
// canvas units times canvasScaler (world units per canvas unit).
class RectDetection {
public:
    RectDetection(const engine::RectTransform* rectTrans, float scale);

    // Takes the rectangle of another UI rectangle, with the same scale.
    void ChangeRect(const engine::RectTransform* rectTrans);

    // Inside means x min <= x < x min + width and y min <= y < y min + height.
    bool CheckIn(const engine::Transform* trans) const;
    bool CheckIn(glm::vec3 pos) const;
    // The point with x and y clamped into the rectangle (edges included); z kept.
    glm::vec3 NearPos(glm::vec3 pos) const;

private:
    engine::Rect rect;
    float canvasScaler;
};

}  // namespace Zav::ActionLib
