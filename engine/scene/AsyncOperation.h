#pragma once

#include "engine/core/Event.h"

namespace engine {

// The state of a queued scene load. Progress rises 0..0.9 while the scene loads; with activation
// disallowed it stays at 0.9 and the operation (and every load queued after it) waits. Once the new
// scene is active the operation is done, Progress is 1 and Completed fires.
// A routine can wait for it: WaitUntil done{[op] { return op->IsDone(); }}; co_await done;
// (named, not a temporary: g++ 12 destroys the captures of a lambda in a co_await temporary twice).
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // True once done without the scene: it could not be read or built, and the current scene stays.
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    // Fires once, when the operation is done.
    Event<AsyncOperation&>& Completed() { return completed_; }

    // Loader side.
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done and fires Completed.
    void Finish();
    // Marks the operation failed, then done.
    void Fail() {
        failed_ = true;
        Finish();
    }

private:
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowSceneActivation_ = true;
    Event<AsyncOperation&> completed_;
};

}  // namespace engine
