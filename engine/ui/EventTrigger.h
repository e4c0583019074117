#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Pointer event types an event trigger can answer, numbered as component engines number them.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

// Handles every pointer event type, so its object takes all of them and none bubbles past it, even
// types it has no entry for (a trigger inside a scroll view stops the view's drag). Each event
// calls, in list order, the callbacks of every entry of its type.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    static constexpr const char* kTypeName = "EventTrigger";
    const char* TypeName() const override { return kTypeName; }

    using Callback = Event<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
    };

    // Appends an entry and returns its callback list. Entries never move, so the reference stays
    // valid while the trigger lives, even when callbacks add entries.
    Callback& AddEntry(EventTriggerType type);
    const std::vector<std::unique_ptr<Entry>>& Triggers() const { return triggers_; }

    void OnPointerEnter(PointerEventData& e) override { Dispatch(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Dispatch(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Dispatch(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Dispatch(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Dispatch(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Dispatch(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Dispatch(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Dispatch(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Dispatch(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Dispatch(EventTriggerType::Scroll, e); }
    void OnSelect(PointerEventData& e) override { Dispatch(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Dispatch(EventTriggerType::Deselect, e); }

private:
    void Dispatch(EventTriggerType type, PointerEventData& eventData);

    std::vector<std::unique_ptr<Entry>> triggers_;
};

}  // namespace engine
