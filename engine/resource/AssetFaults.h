#pragma once

#include <string>

#include "engine/resource/AssetFault.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Where a component reports faults in its own authored data (Component::Validate): counts that must
// agree, entries that must be there. Each fault carries the file and object path of the component
// and a field that starts with the component's type, like every other fault of the asset check.
class AssetFaults {
public:
    // file is empty for a live component (its faults are then logged with its object path).
    AssetFaults(const Component& component, std::string file);

    // field is one of the component's own fields ("nailsControl"); empty names the component.
    void Report(const std::string& field, std::string message);
    // The path of object from the component's object ("Slide/Style 1"), or its whole path when it lies
    // elsewhere, so a message reads the same in a template and in a running scene.
    std::string PathOf(const Transform* object) const;

    bool Any() const { return reported_ > 0; }

private:
    const GameObject* owner_;
    AssetFault site_;
    int reported_ = 0;
};

// Lets every component of the tree check its own authored data; references are resolved by then.
void ValidateComponents(GameObject& root, const std::string& file);

// The same check for one live component when its session sets up; faults are logged. False when any
// was found, so the caller can leave out what relies on the faulty data.
bool ValidateComponent(const Component& component);

}  // namespace engine
