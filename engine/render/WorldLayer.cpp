#include "engine/render/WorldLayer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void WorldLayer::Draw(DrawList& list) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    entries_.clear();
    world_.ForEachRoot([this](const GameObject* root) { Collect(*root); });
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchyIndex < b.hierarchyIndex;
    });
    glm::mat4 worldToScreen = camera->WorldToScreenMatrix();
    for (const Entry& entry : entries_) entry.renderer->Draw(list, *camera, worldToScreen);
}

void WorldLayer::Collect(const GameObject& object) {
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
