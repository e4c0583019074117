/*
 * Runs components' own checks and passes what they find to FaultSink. Each check gets a fresh
 * AssetFaults, so its count covers one component.
 */
#include "engine/resource/AssetFaults.h"

#include "engine/resource/FaultSink.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// site_ is built from owner_, so owner_ must stay declared first.
AssetFaults::AssetFaults(const Component& component, std::string file)
    : owner_(component.GetGameObject()),
      site_{std::move(file), owner_ ? owner_->Path() : std::string(), component.TypeName(), {}} {}

void AssetFaults::Report(const std::string& field, std::string message) {
    AssetFault fault = site_;
    // "Image" with field "color" becomes "Image.color".
    if (!field.empty()) fault.field += "." + field;
    fault.message = std::move(message);
    ++reported_;
    FaultSink::Report(std::move(fault));
}

std::string AssetFaults::PathOf(const Transform* object) const {
    if (!object) return "(none)";
    const GameObject* target = object->GetGameObject();
    std::string path;
    for (const GameObject* g = target; g; g = g->Parent()) {
        // Names are prepended on the way up; the owner itself gives ".".
        if (g == owner_) return path.empty() ? "." : path;
        path = path.empty() ? g->Name() : g->Name() + "/" + path;
    }
    // The owner is no ancestor of the object, so only the whole path identifies it.
    return target->Path();
}

void ValidateComponents(GameObject& root, const std::string& file) {
    for (auto& component : root.Components()) {
        AssetFaults faults(*component, file);
        component->Validate(faults);
    }
    for (auto& child : root.Children()) ValidateComponents(*child, file);
}

bool ValidateComponent(const Component& component) {
    AssetFaults faults(component, {});
    component.Validate(faults);
    return !faults.Any();
}

}  // namespace engine
