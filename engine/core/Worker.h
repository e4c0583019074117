#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One background thread: runs posted jobs one at a time, each once its delay has passed, so the jobs of
// one owner never race each other (an SDK stand-in's over its files). The thread starts with the first
// job. Stop (or the destructor) wakes the thread, drops the jobs still waiting and joins it; a later Post
// starts a new thread. Post and Stop belong to the main thread. Jobs must not throw.
class Worker {
public:
    // A low-priority thread (nice 19 on Linux) takes little from the main thread even on one core, yet
    // still runs on a busy machine, where the main thread may be waiting for it.
    enum class Priority { Normal, Low };

    explicit Worker(Priority priority = Priority::Normal) : priority_(priority) {}
    ~Worker() { Stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues job to run after delaySeconds; false (job dropped) when no thread can be started.
    bool Post(std::function<void()> job, double delaySeconds = 0);
    // Drops waiting jobs, lets a running one finish, joins the thread.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t order = 0;
        std::function<void()> run;
    };

    void Loop();
    // The waiting job due first (earliest, then first posted); jobs_ must not be empty.
    std::vector<Job>::iterator Next();

    Priority priority_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    uint64_t posted_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
