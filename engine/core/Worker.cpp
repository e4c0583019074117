/*
 * Runs posted jobs on one thread that starts on demand. Post stores each job with its due time
 * under mutex_ and wakes Loop, which picks the earliest through Next, sleeps until it is due and
 * runs it with the mutex released. Stop raises stopping_, joins the thread and then resets the
 * state.
 */
#include "engine/core/Worker.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

bool Worker::Post(std::function<void()> job, double delaySeconds) {
    if (!job) return false;
    // Scripted delays only; anything past a day (or not a number) is clamped so the clock cannot overflow.
    constexpr double kLongestDelaySeconds = 24 * 60 * 60;
    std::chrono::duration<double> seconds(delaySeconds > 0 ? std::min(delaySeconds, kLongestDelaySeconds) : 0.0);
    auto delay = std::chrono::duration_cast<Clock::duration>(seconds);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({Clock::now() + delay, posted_++, std::move(job)});
    }
    wake_.notify_one();
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread(&Worker::Loop, this);
        return true;
    } catch (const std::system_error&) {
        std::lock_guard lock(mutex_);
        // No thread is running, so nothing else has touched jobs_ and the last entry is still the
        // job pushed above.
        jobs_.pop_back();
        return false;
    }
}

void Worker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    // Lowered only after the join; any earlier, Loop could miss the request and keep running.
    stopping_ = false;
}

std::vector<Worker::Job>::iterator Worker::Next() {
    return std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

void Worker::Loop() {
#if defined(__linux__)
    if (priority_ == Priority::Low) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto next = Next();
        // A copy: a Post during the wait may move the queue.
        Clock::time_point due = next->due;
        if (Clock::now() < due) {
            // A wake-up proves nothing by itself: the loop checks stopping_ again and asks Next
            // again, since a new job may be due sooner.
            wake_.wait_until(lock, due);
            continue;
        }
        // Moved out and erased before unlocking, because a Post during the run may reallocate
        // jobs_ and invalidate next.
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        lock.unlock();
        run();
        lock.lock();
    }
}

}  // namespace engine
