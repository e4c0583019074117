/*
 * Sends each fault to the innermost live collector, or to the log when there is none.
 */
#include "engine/resource/FaultSink.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
FaultCollector* gCollector = nullptr;
}

void FaultSink::Report(AssetFault fault) {
    if (gCollector) {
        gCollector->faults_.push_back(std::move(fault));
        return;
    }
    Log::Error("{}", fault.ToString());
}

FaultCollector::FaultCollector() : outer_(gCollector) { gCollector = this; }

// Restoring outer_ relies on collectors ending in reverse order of creation, as scoped objects do.
FaultCollector::~FaultCollector() { gCollector = outer_; }

}  // namespace engine
