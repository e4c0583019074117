/*
 * Ends a queued load once; repeat calls return before touching state or listeners.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

void AsyncOperation::Finish() {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    completed_.Invoke(*this);
}

}  // namespace engine
