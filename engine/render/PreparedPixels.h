#pragma once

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
};

}  // namespace engine
