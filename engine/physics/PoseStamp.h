#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace engine {

// The world pose a transform had when it and its body last agreed. Compared exactly: any other
// pose means something moved the transform since, and the body must follow (a teleport).
struct PoseStamp {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};

    void Take(const Transform* t) {
        position = t->Position();
        rotation = t->Rotation();
    }
    bool Matches(const Transform* t) const { return t->Position() == position && t->Rotation() == rotation; }
};

}  // namespace engine
