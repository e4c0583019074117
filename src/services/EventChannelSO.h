#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/resource/Asset.h"

namespace Zav::Events {

// A configuration asset that carries one kind of event from whoever raises it to whoever listens,
// neither knowing the other. Listeners run in the order they were added; the same listener added
// twice runs twice. A function listener is removed by the token AddEvent returned, a member function
// by naming the same object and method again, which removes its last added occurrence. Listeners may
// add and remove listeners while the event is raised (see engine::Event).
template <class... Args>
class EventChannelSO : public engine::Asset {
public:
    using Listener = std::function<void(Args...)>;

    void RaiseEvent(Args... args) { OnEventRaised.Invoke(args...); }

    engine::ListenerToken AddEvent(Listener listener) { return OnEventRaised.AddListener(std::move(listener)); }
    template <class C>
    void AddEvent(C* object, void (C::*method)(Args...)) {
        OnEventRaised.AddListener(object, method);
    }

    // Each returns whether a listener was removed.
    bool RemoveEvent(engine::ListenerToken token) { return OnEventRaised.RemoveListener(token); }
    template <class C>
    bool RemoveEvent(C* object, void (C::*method)(Args...)) {
        return OnEventRaised.RemoveLastListener(object, method);
    }
    void RemoveAllEvents() { OnEventRaised.RemoveAllListeners(); }

    // The listener list.
    engine::Event<Args...> OnEventRaised;
};

}  // namespace Zav::Events
