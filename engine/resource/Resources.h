#pragma once

#include <memory>
#include <string>

#include "engine/resource/Asset.h"

namespace engine {

// The resource store: assets under <asset root>/resources/, loaded by path without extension
// ("Sprites/Ball") and cached by path and type. A file <path>.<ext> is read by the loader registered
// for the type and extension (AssetLoaders.h); <path>.json may also hold a template or a
// configuration asset of a registered type. Paths with "..", a leading '/' or a backslash are refused,
// so nothing is read from outside the asset root.
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, T::kTypeName));
    }

    // Loads (or returns the cached) asset of the given type name; null with a log line when the path
    // does not exist or does not hold that type.
    static std::shared_ptr<Asset> LoadAsset(const std::string& path, const char* typeName);
    // True when a file for the path exists, without loading it.
    static bool Exists(const std::string& path, const char* typeName);
    // Drops every cached asset that nothing else holds, and then those only they held.
    static void UnloadUnusedAssets();
    // Forgets every cached asset; assets still held elsewhere live on with their holders.
    static void ClearCache();
    // Number of cached assets; tests use it to check unloading.
    static size_t CachedCount();

    // The folder holding scenes/ and resources/ ("assets" until set). Setting it clears the cache.
    static void SetAssetRoot(std::string dir);
    static const std::string& AssetRoot();
};

}  // namespace engine
