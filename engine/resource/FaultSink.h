#pragma once

#include <utility>
#include <vector>

#include "engine/resource/AssetFault.h"

namespace engine {

// Where faults in authored data go. At run time they are logged and the faulty step is skipped;
// while a FaultCollector is alive (the asset check, tests) they are collected instead.
class FaultSink {
public:
    static void Report(AssetFault fault);
};

// Collects every reported fault while it lives. Collectors nest; the innermost one collects.
class FaultCollector {
public:
    FaultCollector();
    ~FaultCollector();
    FaultCollector(const FaultCollector&) = delete;
    FaultCollector& operator=(const FaultCollector&) = delete;

    const std::vector<AssetFault>& Faults() const { return faults_; }
    std::vector<AssetFault> Take() { return std::move(faults_); }

private:
    friend class FaultSink;
    std::vector<AssetFault> faults_;
    FaultCollector* outer_ = nullptr;
};

}  // namespace engine
