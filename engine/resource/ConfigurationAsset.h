#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resource/Asset.h"

namespace engine {

// Reads a configuration asset file: {"type": "<registered asset type>", ...fields read through the
// asset's Reflect}. Null (faults reported naming origin) when the text does not parse or its type is
// not expectedType; faulty fields are skipped and keep their defaults.
std::shared_ptr<Asset> ReadConfigurationAsset(const std::string& text, const std::string& origin,
                                              std::string_view expectedType);

}  // namespace engine
