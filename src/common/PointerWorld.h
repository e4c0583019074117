#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"

namespace Zav::ActionLib {

// The pointer of a pointer event on the world plane of the main camera (x, y in world units);
// empty, with a log line, when there is no main camera.
inline std::optional<glm::vec2> PointerWorld(const engine::PointerEventData& eventData) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("No main camera to place the pointer in the world");
        return std::nullopt;
    }
    return glm::vec2(camera->ScreenToWorldPoint(glm::vec3(eventData.position, 0)));
}

}  // namespace Zav::ActionLib
