#pragma once

#include "src/services/EventChannelSO.h"

namespace Zav::Events {

// An event channel with no payload.
class VoidEventChannelSO : public EventChannelSO<> {
public:
    static constexpr const char* kTypeName = "VoidEventChannelSO";
    const char* TypeName() const override { return kTypeName; }
};

}  // namespace Zav::Events
