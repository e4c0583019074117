#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Pixels being rasterised on a background thread, and the result once they are done. A job the worker
// drops still finishes them, empty, so nobody waits for them in vain.
class PreparedPixels {
public:
    // Whoever claims the job first makes the pixels: the worker as it starts it, or the main thread
    // when it needs them before the worker got to them (it then need not wait behind a queue).
    bool Claim() { return !claimed_.exchange(true); }
    void Finish(std::vector<uint32_t> pixels, std::string failure);
    bool Done();
    // Waits for the result; empty when the rasterisation failed (failure says why) or was dropped.
    std::vector<uint32_t> Take(std::string& failure);

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::vector<uint32_t> pixels_;
    std::string failure_;
    std::atomic<bool> claimed_{false};
};

}  // namespace engine
