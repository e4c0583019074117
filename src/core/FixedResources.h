#pragma once

#include <vector>

#include "engine/resource/AssetValidator.h"

// Every resource the game loads by a fixed name rather than through a reference in its scenes: the
// configuration assets and service templates its singletons load, and each level's template. The
// asset check reports any that is missing.
std::vector<engine::RequiredResource> FixedResources();
