#pragma once

#include <vector>

#include "engine/resource/AssetFault.h"

namespace engine {

// The asset check: builds every scene in scenes/ and the build list, and every template and
// configuration asset under resources/, detached and without lifecycle callbacks, then throws the
// objects away. Resolves every reference and checks required fields, each component's own check of
// its authored counts (Component::Validate), asset paths (sprites, clips), component types, field
// types and JSON syntax; files of a type with a registered loader are decoded.
// Returns every fault found, each with its file, object path and field. Clears the resource cache.
std::vector<AssetFault> ValidateAssets();

}  // namespace engine
