#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/RectDetect.h"

// Turns a few pointer-event triggers into draggable options: an option follows the finger, and on
// release it counts as dropped when its position lies inside the target rectangle, reporting which
// destination point it landed nearest to. Options go back to their recorded places at once (no tween).
//
// The triggers call into this object, which removes its listeners again when it is destroyed; it can
// therefore be neither copied nor moved. Keep it in a std::shared_ptr (GameplayBase::DragOptions does).
// Every controller is listed in Live() from its creation to its destruction, however it was made, so
// the built-in player finds whatever the child can drag.
class DragTo {
public:
    // Defaults only; call Init later.
    DragTo();
    DragTo(std::vector<engine::EventTrigger*> optionObjs, engine::RectTransform* rectTrans,
           std::vector<glm::vec2> destinations);
    DragTo(const DragTo&) = delete;
    DragTo& operator=(const DragTo&) = delete;
    ~DragTo();

    // The controllers alive now, oldest first.
    static const std::vector<DragTo*>& Live();

    // Runs once per object; later calls do nothing. Records every option's world position and wires
    // pointer down, drag and up on each option; clears the four pointer callbacks.
    void Init(std::vector<engine::EventTrigger*> optionObjs, engine::RectTransform* rectTrans,
              std::vector<glm::vec2> destinations);
    // A new target rectangle and destinations; clears IsDone, then calls OnChangeDestination.
    void ChangeRect(engine::RectTransform* rectTrans, std::vector<glm::vec2> destinations);
    // Every option back at its recorded world position, active.
    void SetAllDefaultPos();
    // True once an option has been dropped inside the target; cleared by Init and ChangeRect.
    bool IsDone() const { return isDone_; }
    // World x and y where the finger let go the last time (a sticker stays there).
    glm::vec2 LastRelease() const { return lastRelease_; }

    std::function<void(int)> OnPointerDown;
    // Option index, whether it was dropped inside, the nearest destination (0 on failure).
    std::function<void(int, bool, int)> OnPointerUp;
    std::function<void(int)> OnBeginDrag;
    std::function<void(int)> OnDrag;
    std::function<void()> OnChangeDestination;
    std::vector<engine::Ref<engine::EventTrigger>> optionObjs;
    RectDetect rectDetect;
    // World points inside the target; may be empty.
    std::vector<glm::vec2> destinations;
    engine::Ref<engine::RectTransform> rectTrans;
    // Local scale of an option while it is dragged.
    float dragScale = 1;
    // Per option, the object brought to the front while it is dragged; may be empty or hold nulls.
    std::vector<engine::Ref<engine::Transform>> parents;
    // While true every pointer event is ignored (no sound, no callback).
    bool isLock = false;
    // Whether a successful drop also puts the option back.
    bool isResetPos = true;
    std::vector<glm::vec3> defaultPos;
    bool isFirstTouch = true;
    bool isInit = false;

private:
    struct Wiring {
        engine::ListenerToken down, drag, up;
    };

    void Wire(int index);
    void Unwire();
    void HandlePointerDown(int index);
    void HandleDrag(int index, const engine::PointerEventData& eventData);
    void HandlePointerUp(int index, const engine::PointerEventData& eventData);
    void PutBack(int index);
    int NearestDestination(glm::vec3 pos) const;
    engine::Transform* OptionTransform(int index) const;

    bool isDone_ = false;
    glm::vec2 lastRelease_{0};
    std::vector<Wiring> wiring_;
};
