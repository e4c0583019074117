#pragma once

#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

// Where a pointer sample came from. Mouse and touch drive the same single pointer, but a press
// is released only by the source that made it, and a touch leaves no hover behind.
enum class PointerSource { Mouse, Touch };

// Turns pointer input into UI events, once per frame in the input slot of the frame loop. Real
// input (HandleSdlEvent) and synthetic input (QueuePointer*) join one queue and take one path:
// each sample raycasts every canvas, the front-most hit is the target, and events go to the first
// handler up its parent chain. Presses, clicks, drags with a threshold, drops, hover enter/exit and
// wheel scrolling follow the usual component-engine rules.
class EventSystem : public EngineSystem {
public:
    // Distance the pointer must move from the press, in screen pixels, before a drag begins.
    static constexpr float kDefaultDragThreshold = 10;
    // Presses on the same object closer together than this (seconds) count up the click count.
    static constexpr double kMultiClickSeconds = 0.3;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently created event system still alive, or null.
    static EventSystem* Current();

    // Feeds a platform event. Mouse events that SDL made up from touches are dropped (and touches
    // made up from the mouse), so one finger never counts twice; only the first finger counts.
    void HandleSdlEvent(const SDL_Event& event);
    // Synthetic pointer input in screen pixels (y down), processed at the next DispatchInput.
    void QueuePointerDown(glm::vec2 screenPosition, PointerSource source = PointerSource::Mouse);
    void QueuePointerMove(glm::vec2 screenPosition, PointerSource source = PointerSource::Mouse);
    void QueuePointerUp(glm::vec2 screenPosition, PointerSource source = PointerSource::Mouse);
    // Wheel movement at the pointer's position: y positive away from the user.
    void QueueScroll(glm::vec2 delta);
    // A key press, seen by Input::GetKeyDown during the next DispatchInput's frame.
    void QueueKey(Key key);

    void DispatchInput() override;

    // Every object under the point (pixels, y down), front-most first.
    void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;

    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The selected object (the last pressed selectable), or null. Selecting tells the old object's
    // deselect handlers and the new one's select handlers.
    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The pointer's state after the last sample.
    const PointerEventData& Pointer() const { return pointer_; }
    // Whether the last sample hit a UI object.
    bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.IsValid(); }

private:
    struct Sample {
        enum class Kind { Down, Move, Up, Scroll };
        Kind kind = Kind::Move;
        glm::vec2 position{0};
        glm::vec2 scroll{0};
        PointerSource source = PointerSource::Mouse;
    };

    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleKey(const SDL_KeyboardEvent& key);
    void Queue(const Sample& sample);
    // Skips samples that do not fit the pointer's state (a second press, another source's release).
    bool Accepts(const Sample& sample) const;
    // Moves the pointer to the sample and returns the front-most object under it.
    GameObject* MovePointer(const Sample& sample);
    void Process(const Sample& sample);
    void Press(GameObject* over);
    void Release(GameObject* over);
    void ProcessDrag();
    void UpdateHover(GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over);
    glm::vec2 WindowToScreen(uint32_t windowId, float x, float y) const;

    std::vector<Sample> queue_;
    std::vector<Sample> processing_;
    // Keys pressed since the last dispatch, one bit each.
    unsigned queuedKeys_ = 0;
    std::vector<RaycastResult> hits_;
    PointerEventData pointer_;
    Ref<GameObject> selected_;
    bool pressed_ = false;
    PointerSource pressSource_ = PointerSource::Mouse;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    float dragThreshold_ = kDefaultDragThreshold;
    EventSystem* previous_ = nullptr;
};

}  // namespace engine
