#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Callback& EventTrigger::AddEntry(EventTriggerType type) {
    triggers_.push_back(std::make_unique<Entry>());
    triggers_.back()->eventID = type;
    return triggers_.back()->callback;
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& eventData) {
    // Index loop with the count fixed up front: entries added by a callback wait for the next event.
    size_t count = triggers_.size();
    for (size_t i = 0; i < count; ++i)
        if (triggers_[i]->eventID == type) triggers_[i]->callback.Invoke(eventData);
}

}  // namespace engine
