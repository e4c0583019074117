#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class EventSystem;
class GameObject;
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

}  // namespace autoplay
