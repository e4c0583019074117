#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

class PreviewDialog;

namespace engine {
class Component;
class EventSystem;
}  // namespace engine

// Where things are on the screen, as the built-in player's finger needs them
// (pixels, y down).
namespace autoplay {

// The centre of an object on the screen: a UI rect's box centre, else its
// position through its canvas camera or the main camera.
glm::vec2 ScreenPointOf(const engine::GameObject* object);
// A world point seen by the camera that shows object (its canvas's camera, else
// the main one).
glm::vec2 ScreenPointOf(const engine::GameObject* object, glm::vec3 world);
// Whether a press at the point would land on object or one of its children
// (nothing in front).
bool Reaches(const engine::EventSystem& events, const engine::GameObject* object, glm::vec2 at);
// Whether object is shown and a press at its centre would reach it.
bool Tappable(const engine::EventSystem& events, const engine::GameObject* object);

// The object the component is on, or null.
const engine::GameObject* ObjectOf(const engine::Component* component);
// The level preview when it is the dialog on top, or null.
PreviewDialog* OpenPreview();

// The first component of type T in the scene's objects, or null.
template <class T>
T* FindInScene(const engine::World& world) {
    T* found = nullptr;
    world.ForEachRoot([&found](engine::GameObject* root) {
        if (!found) found = root->GetComponentInChildren<T>();
    });
    return found;
}

}  // namespace autoplay
