#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/RectDetect.h"

// Turns a few pointer-event triggers into draggable options: an option follows the finger, and on
// release it counts as dropped when its position lies inside the target rectangle, reporting which
// destination point it landed nearest to. Options go back to their recorded places at once (no tween).
// With easy touch on (a grown-ups' setting), a tap on an option lifts it and the next tap anywhere
// lets it go there, as if it had been dragged to that point.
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
    // With easy touch on, the option a tap lifted (it waits for a tap on its place), or -1.
    int LiftedOption() const { return lifted_; }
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
    // How much a lifted option grows and shrinks as it pulses, and the seconds of each way.
    static constexpr float kLiftPulse = 1.08f;
    static constexpr float kLiftPulseTime = 0.4f;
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
    // Takes the option up as a drag begins: in front, enlarged.
    void PickUp(int index);
    // The option is let go at pos: dropped when inside the target, put back otherwise.
    void Drop(int index, glm::vec3 pos, glm::vec2 finger);
    void PutBack(int index);
    // Easy touch: a tap lifts the option (it pulses) and lays a clear layer over its canvas whose next
    // press drops the option there.
    void Lift(int index);
    void DropLifted(const engine::PointerEventData& eventData);
    void EndLift();
    int NearestDestination(glm::vec3 pos) const;
    engine::Transform* OptionTransform(int index) const;

    bool isDone_ = false;
    glm::vec2 lastRelease_{0};
    std::vector<Wiring> wiring_;
    int lifted_ = -1;
    engine::Ref<engine::GameObject> tapLayer_;
    engine::Tween liftPulse_;
};
