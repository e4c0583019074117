#pragma once

#include "src/common/AlphaHit.h"

namespace Zav::Common {

// The same behaviour as ::AlphaHit, under the toolkit's namespace and its own type name.
class AlphaHit : public ::AlphaHit {
public:
    static constexpr const char* kTypeName = "Zav.Common.AlphaHit";
    const char* TypeName() const override { return kTypeName; }
};

}  // namespace Zav::Common
