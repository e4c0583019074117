#pragma once

#include <string>
#include <vector>

#include "engine/resource/AssetFault.h"

namespace engine {

// The asset check: builds every scene in scenes/ and the build list, and every template and
// configuration asset under resources/, detached and without lifecycle callbacks, then throws the
// objects away. Resolves every reference and checks required fields, each component's own check of
// its authored counts (Component::Validate), asset paths (sprites, clips), component types, field
// types and JSON syntax; files of a type with a registered loader are decoded.
// Returns every fault found, each with its file, object path and field. Clears the resource cache.
// A resource the program loads by a fixed name (a configuration asset, a service's template): nothing
// in the assets refers to it, so the check reports it missing only when told that it must be there.
struct RequiredResource {
    std::string path;
    std::string typeName;
};

// Every resource in required that is missing is a fault too.
std::vector<AssetFault> ValidateAssets(const std::vector<RequiredResource>& required = {});

}  // namespace engine
