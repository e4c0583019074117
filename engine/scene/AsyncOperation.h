#pragma once

#include "engine/core/Event.h"

namespace engine {

// The state of a queued scene load. Progress rises 0..0.9 while the scene loads; with activation
// disallowed it stays at 0.9 and the operation (and every load queued after it) waits. Once the new
// scene is active the operation is done, Progress is 1 and Completed fires.
// A routine can wait for it: co_await WaitUntil{[op] { return op->IsDone(); }};
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    // Fires once, when the operation is done.
    Event<AsyncOperation&>& Completed() { return completed_; }

    // Loader side.
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done and fires Completed.
    void Finish();

private:
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    Event<AsyncOperation&> completed_;
};

}  // namespace engine
