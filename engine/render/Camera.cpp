#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled. Weak handles, so a camera that vanished
// without being disabled is skipped rather than dangling.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// A size of zero or below (bad data) would map the world to infinity; half the view's height, in
// world units, never drops below this.
constexpr float kMinOrthographicSize = 1e-4f;

glm::vec2 ScreenCenter() { return {Screen::Width() * 0.5f, Screen::Height() * 0.5f}; }

}  // namespace

void Camera::Reflect(Reflector& r) {
    r.Field("orthographicSize", orthographicSize_);
    r.Field("backgroundColor", backgroundColor_);
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return !c || c == this; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        if (!camera) continue;
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::UnitsPerPixel() const {
    return 2.f * std::max(orthographicSize_, kMinOrthographicSize) / float(std::max(Screen::Height(), 1));
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    float pixelsPerUnit = 1.f / UnitsPerPixel();
    glm::vec3 eye = GetTransform()->Position();
    glm::vec2 center = ScreenCenter();
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(center, 0));
    m = glm::scale(m, glm::vec3(pixelsPerUnit, -pixelsPerUnit, 1));
    return glm::translate(m, glm::vec3(-eye.x, -eye.y, 0));
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return glm::vec2(WorldToScreenMatrix() * glm::vec4(world, 1));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    float upp = UnitsPerPixel();
    glm::vec3 eye = GetTransform()->Position();
    glm::vec2 offset = glm::vec2(screen) - ScreenCenter();
    return {eye.x + offset.x * upp, eye.y - offset.y * upp, eye.z + screen.z};
}

}  // namespace engine
