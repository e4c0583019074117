#pragma once

#include "src/services/EventChannelSO.h"

namespace Zav::Events {

// An event channel with a float payload.
class FloatEventChannelSO : public EventChannelSO<float> {
public:
    static constexpr const char* kTypeName = "FloatEventChannelSO";
    const char* TypeName() const override { return kTypeName; }
};

}  // namespace Zav::Events
