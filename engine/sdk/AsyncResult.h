#pragma once

#include <atomic>
#include <string>
#include <utility>

namespace engine::sdk {

// The outcome of an SDK request that a worker thread completes and the main thread polls, once per
// frame, until IsCompleted. The worker fills in the value or the error before it publishes completion,
// so whatever IsCompleted has shown true may be read without a lock.
template <class T>
class AsyncResult {
public:
    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
    bool IsFaulted() const { return IsCompleted() && faulted_; }
    // The value once completed without a fault; null before that and after a failure.
    const T* Result() const { return IsCompleted() && !faulted_ ? &value_ : nullptr; }
    // Why it failed; empty unless faulted.
    const std::string& Error() const { return IsFaulted() ? error_ : NoError(); }

    // The worker's side: the first of these to be called settles the result, later ones are ignored.
    // Only the one worker thread calls them.
    void Complete(T value) {
        if (IsCompleted()) return;
        value_ = std::move(value);
        completed_.store(true, std::memory_order_release);
    }
    void Fail(std::string error) {
        if (IsCompleted()) return;
        error_ = std::move(error);
        faulted_ = true;
        completed_.store(true, std::memory_order_release);
    }

private:
    static const std::string& NoError() {
        static const std::string none;
        return none;
    }

    T value_{};
    std::string error_;
    bool faulted_ = false;
    std::atomic<bool> completed_{false};
};

}  // namespace engine::sdk
