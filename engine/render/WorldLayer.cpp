/*
 * Gathers the enabled renderers of active objects by walking the hierarchy depth first, sorts them
 * and has them draw into the list. Both entry points refill the shared entries_, which holds plain
 * pointers good for that one draw.
 */
#include "engine/render/WorldLayer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void WorldLayer::Draw(DrawList& list) {
    entries_.clear();
    world_.ForEachRoot([this](const GameObject* root) { Collect(*root); });
    DrawCollected(list, glm::mat4(1));
}

void WorldLayer::DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list) {
    entries_.clear();
    if (object.ActiveInHierarchy()) Collect(object);
    // The 2D map, lifted to act on x and y and leave z as it is.
    glm::mat4 lifted(1);
    // Columns 0 and 1 hold the linear part and column 3 the shift: scaling by 2 and moving by (10,
    // 20) takes (3, 4, z) to (16, 28, z).
    lifted[0] = glm::vec4(screenTo[0].x, screenTo[0].y, 0, 0);
    lifted[1] = glm::vec4(screenTo[1].x, screenTo[1].y, 0, 0);
    lifted[3] = glm::vec4(screenTo[2].x, screenTo[2].y, 0, 1);
    DrawCollected(list, lifted);
}

void WorldLayer::DrawCollected(DrawList& list, const glm::mat4& screenTo) {
    Camera* camera = Camera::Main();
    if (!camera || entries_.empty()) return;
    // std::sort may reorder equal elements, so the collection index settles ties and keeps parents
    // before children.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchyIndex < b.hierarchyIndex;
    });
    // The right-hand matrix acts first: camera, then screenTo.
    glm::mat4 worldToScreen = screenTo * camera->WorldToScreenMatrix();
    for (const Entry& entry : entries_) entry.renderer->Draw(list, *camera, worldToScreen);
}

void WorldLayer::Collect(const GameObject& object) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    if (object.ComponentKinds() & kKindRenderer) {
        for (const auto& component : object.Components()) {
            if (!(component->Kinds() & kKindRenderer)) continue;
            auto* renderer = static_cast<Renderer*>(component.get());
            if (renderer->Enabled())
                entries_.push_back({renderer->SortingOrder(), static_cast<int>(entries_.size()), renderer});
        }
    }
    for (const auto& child : object.Children()) Collect(*child);
}

}  // namespace engine
