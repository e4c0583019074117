#include "engine/render/RasterWorker.h"

#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

RasterWorker& RasterWorker::Shared() {
    static RasterWorker worker;
    return worker;
}

bool RasterWorker::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        stopping_ = false;
        try {
            thread_ = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
}

void RasterWorker::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

void RasterWorker::Loop() {
#if defined(__linux__)
    // The lowest priority short of idle: a frame is hardly ever slowed down by work for a later one,
    // yet the thread still runs on a busy machine, where the main thread may be waiting for it.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // The job's captures go before the lock is taken again.
        job = nullptr;
        lock.lock();
    }
}

}  // namespace engine
