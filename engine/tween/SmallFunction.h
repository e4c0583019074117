#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class SmallFunction;

// A callable kept in place behind a plain function pointer when it is small and trivially copyable (the
// usual lambda capturing one pointer): binding, calling and dropping it cost next to nothing.
// Anything larger goes into a std::function the owner keeps aside (spill), which this one then calls.
template <class R, class... Args>
class SmallFunction<R(Args...)> {
public:
    using Spill = std::function<R(Args...)>;

    template <class F>
    void Assign(F&& f, Spill& spill) {
        Assign(std::forward<F>(f), [&spill]() -> Spill& { return spill; });
    }
    // The same, asking spillPlace() for the place of a spill only when one is needed.
    template <class F, class SpillPlace>
        requires std::is_invocable_r_v<Spill&, SpillPlace>
    void Assign(F&& f, SpillPlace spillPlace) {
        using D = std::decay_t<F>;
        if constexpr (sizeof(D) <= kSize && alignof(D) <= alignof(void*) && std::is_trivially_copyable_v<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            call_ = [](const void* s, Args... args) -> R { return (*static_cast<const D*>(s))(args...); };
        } else {
            Spill& spill = spillPlace();
            spill = std::forward<F>(f);
            ::new (static_cast<void*>(storage_)) const Spill*(&spill);
            call_ = &CallSpill;
        }
    }
    // Forgets the callable; a spilled one is released too.
    void Reset(Spill& spill) {
        if (call_ == &CallSpill) spill = nullptr;
        call_ = nullptr;
    }

    bool Spilled() const { return call_ == &CallSpill; }
    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(storage_, args...); }

private:
    static constexpr size_t kSize = sizeof(void*);

    static R CallSpill(const void* s, Args... args) { return (**static_cast<const Spill* const*>(s))(args...); }

    R (*call_)(const void*, Args...) = nullptr;
    alignas(void*) unsigned char storage_[kSize];
};

}  // namespace engine
