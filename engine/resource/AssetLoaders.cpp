/*
 * Keeps one process-wide list of asset loaders, keyed by type name and extension and read in
 * registration order.
 */
#include "engine/resource/AssetLoaders.h"

#include <algorithm>

#include "engine/resource/Template.h"

namespace engine {
namespace {

std::vector<AssetLoaderEntry>& Loaders() {
    // A function-local static is built on first use, so registration from another file's static
    // initializer finds the list ready, with the template loader first.
    static std::vector<AssetLoaderEntry> loaders = {{Template::kTypeName, "json", &Template::Load}};
    return loaders;
}

}  // namespace

void RegisterAssetLoader(const char* typeName, const char* extension, AssetLoader loader) {
    auto& loaders = Loaders();
    auto same = [&](const AssetLoaderEntry& e) { return e.typeName == typeName && e.extension == extension; };
    auto it = std::find_if(loaders.begin(), loaders.end(), same);
    if (it != loaders.end()) {
        it->loader = loader;
        return;
    }
    loaders.push_back({typeName, extension, loader});
}

const std::vector<AssetLoaderEntry>& RegisteredAssetLoaders() { return Loaders(); }

}  // namespace engine
