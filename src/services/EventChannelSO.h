#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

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
        if (!object || !method) return;
        engine::ListenerToken token =
            OnEventRaised.AddListener([object, method](Args... args) { (object->*method)(args...); });
        bound_.push_back({Bind(object, method), token});
    }

    // Each returns whether a listener was removed.
    bool RemoveEvent(engine::ListenerToken token) { return OnEventRaised.RemoveListener(token); }
    template <class C>
    bool RemoveEvent(C* object, void (C::*method)(Args...)) {
        Binding binding = Bind(object, method);
        for (auto it = bound_.rbegin(); it != bound_.rend(); ++it) {
            if (!(it->binding == binding)) continue;
            engine::ListenerToken token = it->token;
            bound_.erase(std::next(it).base());
            return OnEventRaised.RemoveListener(token);
        }
        return false;
    }
    void RemoveAllEvents() {
        OnEventRaised.RemoveAllListeners();
        bound_.clear();
    }

    // The listener list.
    engine::Event<Args...> OnEventRaised;

private:
    // Identity of a bound member function: the object, the method's bytes and the class.
    struct Binding {
        static constexpr size_t kMethodBytes = 4 * sizeof(void*);
        const void* object = nullptr;
        const void* type = nullptr;
        std::array<unsigned char, kMethodBytes> method{};
        bool operator==(const Binding&) const = default;
    };
    struct BoundListener {
        Binding binding;
        engine::ListenerToken token;
    };

    template <class C>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }
    template <class C, class M>
    static Binding Bind(const C* object, M method) {
        static_assert(sizeof(M) <= Binding::kMethodBytes, "member function pointer too large to compare");
        Binding b;
        b.object = object;
        b.type = TypeTag<C>();
        std::memcpy(b.method.data(), &method, sizeof(M));
        return b;
    }

    std::vector<BoundListener> bound_;
};

}  // namespace Zav::Events
