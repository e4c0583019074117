#pragma once

#include <string>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFault.h"

namespace engine {

// An object reference read from data: a path of names, resolved once the whole tree it points into
// is built (so references may point forwards). field.ref points into the component that holds it.
struct PendingReference {
    ObjectRefField field;
    std::string path;
    // Where it was written (file, object path, field), for the fault when it does not resolve.
    AssetFault site;
};

}  // namespace engine
