#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Identifies a running routine; stays valid (and tests not running) after the routine ends.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Until, Routine };
    Kind kind = Kind::NextFrame;
    uint64_t frame = 0;      // frame in which the routine suspended
    double start = 0;        // clock reading at suspension, seconds
    double duration = 0;     // seconds
    std::function<bool()> until;
    RoutineHandle other;
};

// The return type of a routine: a C++20 coroutine started on a behaviour with StartRoutine.
//   Routine Blink() { while (true) { Flip(); co_await WaitForSeconds{0.5f}; } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine to a runner, which then owns it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Fills in the wait of the suspending routine; the clock readings come from Time.
void PrepareWait(RoutineWait& wait, RoutineWait::Kind kind, double duration);
}  // namespace detail

// Resumes on the first frame at which t seconds of scaled time have passed since the end of this
// frame; t = 0 resumes next frame.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::PrepareWait(h.promise().wait, RoutineWait::Kind::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::PrepareWait(h.promise().wait, RoutineWait::Kind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes next frame, after the updates and before late update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::PrepareWait(h.promise().wait, RoutineWait::Kind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::PrepareWait(h.promise().wait, RoutineWait::Kind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::PrepareWait(h.promise().wait, RoutineWait::Kind::FixedStep, 0); }
    void await_resume() const noexcept {}
};

// Does not wait when the condition already holds; otherwise tests it once per frame in the routine slot.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) {
        detail::PrepareWait(h.promise().wait, RoutineWait::Kind::Until, 0);
        h.promise().wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Waits for another running routine to end: co_await WaitForRoutine{StartRoutine(Other())};
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const {
        detail::PrepareWait(h.promise().wait, RoutineWait::Kind::Routine, 0);
        h.promise().wait.other = routine;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
