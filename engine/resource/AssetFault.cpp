/*
 * Puts a fault into one line, from the widest place down to the message itself.
 */
#include "engine/resource/AssetFault.h"

namespace engine {

std::string AssetFault::ToString() const {
    std::string out;
    for (const std::string* part : {&file, &objectPath, &field}) {
        if (part->empty()) continue;
        out += *part;
        out += ": ";
    }
    return out + message;
}

}  // namespace engine
