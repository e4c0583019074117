#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/input/RaycastResult.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Everything the event system knows about the pointer, handed to every pointer handler. Positions
// are screen pixels with y growing downwards from the top-left corner.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    // Which pointer: -1 for the mouse, else the touch's number. There is one pointer at a time.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Scroll views and buttons answer only the main button.
    bool IsLeft() const { return button == InputButton::Left; }

    glm::vec2 position{0};
    // Movement since the previous pointer sample; zero on the press itself.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    // Wheel movement of this sample: y positive away from the user.
    glm::vec2 scrollDelta{0};

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The deepest object the pointer is over, and every object it has entered (it and its ancestors).
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (a pointer-down handler, else a click handler), and the one before it.
    Ref<GameObject> pointerPress;
    Ref<GameObject> lastPress;
    // The object hit at the press, whether or not it handled it.
    Ref<GameObject> rawPointerPress;
    // The drag handler chosen at the press; all drag events go to it.
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    // Drags begin only after the pointer moved the drag threshold; a handler may turn this off in
    // its initialize-potential-drag callback to start at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    // Unscaled time of the last press, seconds.
    double clickTime = 0;
    // Set by handlers that consumed the event.
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    // Changes the press target, remembering the previous one as lastPress.
    void SetPointerPress(GameObject* object) {
        if (pointerPress == object) return;
        lastPress = pointerPress;
        pointerPress = object;
    }
};

}  // namespace engine
