#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread that rasterises pictures before they are first drawn (an animation's next
// frame), so the frame that shows them does not pay for it. Jobs run one at a time in the order
// posted, on a thread of the lowest priority (nice 19), which takes little from the main thread even
// on one core; the thread starts with the first job. Shutdown drops the jobs still waiting, lets a
// running one finish and joins the thread; a later Post starts a new one. Jobs must not throw and
// must not touch the log or anything else of the main thread's.
class RasterWorker {
public:
    static RasterWorker& Shared();

    RasterWorker() = default;
    ~RasterWorker() { Shutdown(); }
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // False (job dropped) when no thread can be started.
    bool Post(std::function<void()> job);
    void Shutdown();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
