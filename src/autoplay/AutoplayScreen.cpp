/*
 * Works out where a scene object appears on the screen and whether a press there would hit it.
 * ScreenPointOf supplies the point, Reaches raycasts at a point, and Tappable joins the two for an
 * active object. The results hold only for the moment of the call, since objects move and dialogs
 * open.
 */
#include "src/autoplay/AutoplayScreen.h"

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "src/ui/Dialog.h"
#include "src/ui/PreviewDialog.h"

namespace autoplay {

namespace {

// Can still return null when there is no main camera either; callers have to check.
const engine::Camera* CameraOf(const engine::GameObject* object) {
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
    engine::Camera* camera = canvas ? canvas->GetCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

// Climbs from the hit towards the root, so a press on a button's label counts as a press on the
// button.
bool IsWithin(const engine::GameObject* hit, const engine::GameObject* object) {
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->GetGameObject() == object) return true;
    }
    return false;
}

}  // namespace

glm::vec2 ScreenPointOf(const engine::GameObject* object) {
    if (!object) return {0, 0};
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
    if (const engine::RectTransform* rect = object->GetRectTransform(); rect && canvas) {
        // The box centre, not the transform's position, so a rect with its pivot on an edge is
        // still pressed in the middle.
        return canvas->ScreenRect(rect).Center();
    }
    return ScreenPointOf(object, object->GetTransform()->Position());
}

glm::vec2 ScreenPointOf(const engine::GameObject* object, glm::vec3 world) {
    const engine::Camera* camera = CameraOf(object);
    // With no camera at all, the world x and y are taken as pixels.
    return camera ? camera->WorldToScreenPoint(world) : glm::vec2(world);
}

bool Reaches(const engine::EventSystem& events, const engine::GameObject* object, glm::vec2 at) {
    // Kept between calls to reuse its memory, so it must be cleared first and not be shared across
    // threads.
    static std::vector<engine::RaycastResult> hits;
    hits.clear();
    events.RaycastAll(at, hits);
    // Only the first hit counts, which relies on RaycastAll listing the frontmost object first.
    return !hits.empty() && IsWithin(hits.front().gameObject.Get(), object);
}

bool Tappable(const engine::EventSystem& events, const engine::GameObject* object) {
    return object && object->ActiveInHierarchy() && Reaches(events, object, ScreenPointOf(object));
}

const engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? component->GetGameObject() : nullptr;
}

PreviewDialog* OpenPreview() {
    Dialog* dialogs = Dialog::Instance();
    if (!dialogs || dialogs->listOpeningDialogs.empty() || !dialogs->listOpeningDialogs.back()) return nullptr;
    // The cast gives null when the dialog on top is of another type.
    return dynamic_cast<PreviewDialog*>(dialogs->listOpeningDialogs.back()->Dialog());
}

}  // namespace autoplay
