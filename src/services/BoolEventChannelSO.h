#pragma once

#include "src/services/EventChannelSO.h"

namespace Zav::Events {

// An event channel with a bool payload.
class BoolEventChannelSO : public EventChannelSO<bool> {
public:
    static constexpr const char* kTypeName = "BoolEventChannelSO";
    const char* TypeName() const override { return kTypeName; }
};

}  // namespace Zav::Events
