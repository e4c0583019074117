#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

// Turns a file's bytes into an asset; null (with a log line naming origin) when they do not decode.
// origin is the file relative to the asset root ("resources/Sprites/Ball.svg").
using AssetLoader = std::shared_ptr<Asset> (*)(const std::vector<uint8_t>& bytes, const std::string& origin);

// Files named <path>.<extension> under resources/ load as typeName through loader. A type may have
// several extensions; the first registered whose file exists is used. Registering the same type and
// extension again replaces the loader. Templates ("Template", "json") are built in.
void RegisterAssetLoader(const char* typeName, const char* extension, AssetLoader loader);

struct AssetLoaderEntry {
    std::string typeName;
    std::string extension;
    AssetLoader loader = nullptr;
};

// Every registered loader in registration order.
const std::vector<AssetLoaderEntry>& RegisteredAssetLoaders();

}  // namespace engine
