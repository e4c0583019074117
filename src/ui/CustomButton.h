#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

// Every tappable button of the game: a click plays the click sound, then calls this button's own
// listeners in the order they were added, then the shared OnClickBtn. Code adds and removes plain
// callbacks here instead of touching the engine button's event.
class CustomButton : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CustomButton";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // One listener: a function (named by the token AddListener returned) or a bound member function
    // (named by its object and method).
    struct Listener {
        static constexpr size_t kMethodBytes = 4 * sizeof(void*);
        uint64_t id = 0;
        const void* object = nullptr;
        std::array<unsigned char, kMethodBytes> method{};
        std::function<void()> call;
        bool SameBinding(const Listener& other) const {
            return object && object == other.object && method == other.method;
        }
    };

    // Raised after every click of any custom button, when set.
    static std::function<void()> OnClickBtn;

    engine::Ref<engine::Button> btn;
    // The listeners, in the order they were added.
    std::vector<Listener> listCalls;

    // Appends a listener; the token removes it again. A null call is not added (empty token).
    engine::ListenerToken AddListener(std::function<void()> call);
    template <class C>
    void AddListener(C* object, void (C::*method)()) {
        if (!object || !method) return;
        Listener listener = Bind(object, method);
        listener.id = ++lastId_;
        listener.call = [object, method] { (object->*method)(); };
        listCalls.push_back(std::move(listener));
    }
    // Each removes the first equal entry and returns whether there was one.
    bool RemoveListener(engine::ListenerToken call);
    template <class C>
    bool RemoveListener(C* object, void (C::*method)()) {
        return RemoveFirst([key = Bind(object, method)](const Listener& l) { return l.SameBinding(key); });
    }
    void RemoveAllListeners() { listCalls.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class C, class M>
    static Listener Bind(const C* object, M method) {
        static_assert(sizeof(M) <= Listener::kMethodBytes, "member function pointer too large to compare");
        Listener key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    bool RemoveFirst(const std::function<bool(const Listener&)>& equal);
    void OnClick();

    uint64_t lastId_ = 0;
};
