#pragma once

#include <memory>

namespace engine {

class GameObject;
class Template;
class Transform;

// Copies of object trees. A copy has the original's names, flags, tags, layers, transforms and
// components (their fields copied through Reflect, behaviours' enabled flags included). A reference
// that points inside the original's subtree points at the matching copy; one that points outside
// stays as it is. Components whose type is not registered are left out with a log line.

// A new instance of the template under parent (or as a root of the active scene). Its behaviours
// get Awake and OnEnable before this returns; Start follows later in the same frame.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

// A copy of a live object under parent, keeping the original's local pose; without a parent the copy
// becomes a root at the original's world position and rotation. Null (and a log line) for null.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

// A detached copy: no world, no lifecycle callbacks (templates are built from these).
std::unique_ptr<GameObject> CloneDetached(GameObject& original);

}  // namespace engine
