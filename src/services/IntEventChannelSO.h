#pragma once

#include "src/services/EventChannelSO.h"

namespace Zav::Events {

// An event channel with a int payload.
class IntEventChannelSO : public EventChannelSO<int> {
public:
    static constexpr const char* kTypeName = "IntEventChannelSO";
    const char* TypeName() const override { return kTypeName; }
};

}  // namespace Zav::Events
