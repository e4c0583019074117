#pragma once

#include <exception>

#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Delivers one pointer event to the handlers of one interface. Only active objects receive events,
// and of their behaviours only the enabled ones. A handler that throws is logged; the rest still run.
//   ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
class ExecuteEvents {
public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEventData&);

    // True when the object has a handler of this interface that would receive events now.
    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (auto& c : object->Components())
            if (Receives<Handler>(c.get())) return true;
        return false;
    }

    // Calls every such handler on the object itself; true when there was one.
    template <class Handler>
    static bool Execute(GameObject* object, PointerEventData& data, Method<Handler> method) {
        if (!CanHandle<Handler>(object)) return false;
        // Index loop: a handler may add components while we walk.
        auto& components = object->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (Receives<Handler>(c)) Call(c, dynamic_cast<Handler*>(c), data, method);
        }
        return true;
    }

    // The object itself or its nearest ancestor that can handle the interface; null when none can.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* g = object; g; g = g->Parent())
            if (CanHandle<Handler>(g)) return g;
        return nullptr;
    }

    // Delivers to the first object up the chain that handles the interface, and only to it.
    // Returns that object, or null when nothing handled the event.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Method<Handler> method) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target) Execute<Handler>(target, data, method);
        return target;
    }

private:
    template <class Handler>
    static bool Receives(const Component* c) {
        if (!dynamic_cast<const Handler*>(c)) return false;
        auto* b = dynamic_cast<const Behaviour*>(c);
        return !b || b->IsActiveAndEnabled();
    }

    template <class Handler>
    static void Call(Component* c, Handler* handler, PointerEventData& data, Method<Handler> method) {
        try {
            (handler->*method)(data);
        } catch (const std::exception& e) {
            Log::Error("Pointer handler {} on '{}' threw: {}", c->TypeName(), c->GetGameObject()->Path(), e.what());
        } catch (...) {
            Log::Error("Pointer handler {} on '{}' threw an unknown exception", c->TypeName(),
                       c->GetGameObject()->Path());
        }
    }
};

}  // namespace engine
