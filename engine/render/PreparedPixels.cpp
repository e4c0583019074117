/*
 * Hands one result from the thread that makes it to the thread that takes it, guarded by a mutex.
 */
#include "engine/render/PreparedPixels.h"

namespace engine {

void PreparedPixels::Finish(std::vector<uint32_t> pixels, std::string failure) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first result stands; later ones are dropped.
        if (done_) return;
        pixels_ = std::move(pixels);
        failure_ = std::move(failure);
        done_ = true;
    }
    finished_.notify_all();
}

bool PreparedPixels::Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

std::vector<uint32_t> PreparedPixels::Take(std::string& failure) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    // The result is moved out while done_ stays true, so only the first Take gets it.
    failure = std::move(failure_);
    return std::move(pixels_);
}

}  // namespace engine
