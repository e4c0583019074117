#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Names one listener added as a function, for removing it again. A default token names none.
struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerToken&) const = default;
};

// A multicast event. Listeners run in the order they were added. A function listener is removed by
// the token AddListener returned; a bound member function by naming the same object and method again.
// Listeners may add and remove listeners, or invoke the event again, while it runs: one removed during
// an Invoke is not called later in that Invoke, one added during an Invoke first runs on the next.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    ListenerToken AddListener(Function f) {
        if (!f) return {};
        ListenerToken token{++lastId_};
        Add({token.id, {}, std::move(f)});
        return token;
    }
    template <class C>
    void AddListener(C* object, void (C::*method)(Args...)) {
        if (!object || !method) return;
        Add({++lastId_, Bind(object, method), [object, method](Args... args) { (object->*method)(args...); }});
    }
    template <class C>
    void AddListener(const C* object, void (C::*method)(Args...) const) {
        if (!object || !method) return;
        Add({++lastId_, Bind(object, method), [object, method](Args... args) { (object->*method)(args...); }});
    }

    // Each returns whether anything was removed.
    bool RemoveListener(ListenerToken token) {
        return token && RemoveWhere([id = token.id](const Entry& e) { return e.id == id; });
    }
    template <class C>
    bool RemoveListener(C* object, void (C::*method)(Args...)) {
        return RemoveWhere([b = Bind(object, method)](const Entry& e) { return e.binding == b; });
    }
    template <class C>
    bool RemoveListener(const C* object, void (C::*method)(Args...) const) {
        return RemoveWhere([b = Bind(object, method)](const Entry& e) { return e.binding == b; });
    }
    // Removes only the most recently added occurrence of a bound member function added more than once.
    template <class C>
    bool RemoveLastListener(C* object, void (C::*method)(Args...)) {
        return RemoveLastWhere([b = Bind(object, method)](const Entry& e) { return e.binding == b; });
    }
    void RemoveAllListeners() {
        RemoveWhere([](const Entry&) { return true; });
    }

    void Invoke(Args... args) {
        ++invokeDepth_;
        InvokeScope scope{this};
        // Entries are never moved while an Invoke runs (additions wait in added_), so a listener
        // may safely change the list under its own feet.
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (!entries_[i].removed) entries_[i].function(args...);
    }

    int ListenerCount() const {
        auto live = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
        return static_cast<int>(live + added_.size());
    }

private:
    // Identity of a bound member function: the object, the method's bytes and the class.
    struct Binding {
        static constexpr size_t kMethodBytes = 4 * sizeof(void*);
        const void* object = nullptr;
        const void* type = nullptr;
        std::array<unsigned char, kMethodBytes> method{};
        bool operator==(const Binding&) const = default;
    };
    struct Entry {
        uint64_t id = 0;
        Binding binding;
        Function function;
        bool removed = false;
    };
    struct InvokeScope {
        Event* event;
        ~InvokeScope() {
            if (--event->invokeDepth_ == 0) event->Settle();
        }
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

    void Add(Entry entry) {
        if (invokeDepth_ > 0)
            added_.push_back(std::move(entry));
        else
            entries_.push_back(std::move(entry));
    }

    template <class Pred>
    bool RemoveWhere(Pred pred) {
        bool removed = std::erase_if(added_, pred) > 0;
        if (invokeDepth_ == 0) return std::erase_if(entries_, pred) > 0 || removed;
        for (Entry& e : entries_) {
            if (e.removed || !pred(e)) continue;
            e.removed = true;
            removed = true;
        }
        return removed;
    }

    template <class Pred>
    bool RemoveLastWhere(Pred pred) {
        for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
            if (!pred(*it)) continue;
            added_.erase(std::next(it).base());
            return true;
        }
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->removed || !pred(*it)) continue;
            if (invokeDepth_ > 0)
                it->removed = true;
            else
                entries_.erase(std::next(it).base());
            return true;
        }
        return false;
    }

    // After the outermost Invoke: drop removed entries and take in the ones added meanwhile.
    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (Entry& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    uint64_t lastId_ = 0;
    int invokeDepth_ = 0;
};

}  // namespace engine
