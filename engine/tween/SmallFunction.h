#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// What a SmallFunction's owner attaches to each kind of callable besides its call: nothing by default.
struct NoKindExtra {
    using Type = std::nullptr_t;
    template <class D>
    static constexpr Type For() {
        return nullptr;
    }
};

template <class Signature, class KindExtra = NoKindExtra>
class SmallFunction;

// A callable kept in place behind a pointer to what its kind (its type) shares: the plain function
// that calls it, and KindExtra::For<kind>() (an owner may attach, say, a loop over many callables of one
// kind with the call inlined). The usual lambda capturing one pointer stays in place, so binding,
// calling and dropping it cost next to nothing. Anything larger or not trivially copyable goes into a
// std::function the owner keeps aside (spill), which the callable in place then calls.
template <class R, class... Args, class KindExtra>
class SmallFunction<R(Args...), KindExtra> {
public:
    using Spill = std::function<R(Args...)>;
    using ExtraType = typename KindExtra::Type;

    template <class F>
    void Assign(F&& f, Spill& spill) {
        Assign(std::forward<F>(f), [&spill]() -> Spill& { return spill; });
    }
    // The same, asking spillPlace() for the place of a spill only when one is needed.
    template <class F, class SpillPlace>
        requires std::is_invocable_r_v<Spill&, SpillPlace>
    void Assign(F&& f, SpillPlace spillPlace) {
        using D = std::decay_t<F>;
        if constexpr (kFitsInPlace<D>) {
            Place(D(std::forward<F>(f)));
        } else {
            Spill& spill = spillPlace();
            spill = std::forward<F>(f);
            Place(CallSpill{&spill});
        }
    }

    explicit operator bool() const { return kind_ != nullptr; }
    R operator()(Args... args) const { return kind_->call(storage_, args...); }

    // Equal for callables of one kind; null when empty.
    const void* KindId() const { return kind_; }
    ExtraType Extra() const { return kind_->extra; }
    // The callable in place, for code that knows its kind D (KindExtra::For<D>).
    template <class D>
    const D& Stored() const {
        return *std::launder(reinterpret_cast<const D*>(storage_));
    }

private:
    static constexpr size_t kSize = sizeof(void*);
    template <class D>
    static constexpr bool kFitsInPlace =
        sizeof(D) <= kSize && alignof(D) <= alignof(void*) && std::is_trivially_copyable_v<D>;

    struct Kind {
        R (*call)(const void*, Args...);
        ExtraType extra;
    };
    template <class D>
    static constexpr Kind kKindOf{[](const void* s, Args... args) -> R { return (*static_cast<const D*>(s))(args...); },
                                  KindExtra::template For<D>()};

    // Calls a callable kept aside.
    struct CallSpill {
        const Spill* spill;
        R operator()(Args... args) const { return (*spill)(args...); }
    };

    template <class D>
    void Place(D d) {
        ::new (static_cast<void*>(storage_)) D(d);
        kind_ = &kKindOf<D>;
    }

    const Kind* kind_ = nullptr;
    alignas(void*) unsigned char storage_[kSize];
};

}  // namespace engine
