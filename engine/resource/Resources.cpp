/*
 * Finds, loads and caches assets by type and path in one process-wide store. LoadAsset checks the
 * path, looks in the cache, refuses a key that is already being loaded, then locates the file and
 * reads it through a registered loader or as a configuration asset. Failed loads are not cached,
 * so the next request tries again. The store has no lock, so it must not be used from several
 * threads at once.
 */
#include "engine/resource/Resources.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetFiles.h"
#include "engine/resource/AssetLoaders.h"
#include "engine/resource/ConfigurationAsset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Store {
    std::string root = "assets";
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    // Keys being loaded right now: a file that includes itself is refused instead of recursing forever.
    std::vector<std::string> loading;
};

Store& State() {
    static Store store;
    return store;
}

// The type is part of the key, so assets of different types can share one path without replacing
// each other in the cache.
std::string CacheKey(const std::string& path, const char* typeName) { return std::string(typeName) + ':' + path; }

// The file that holds an asset and how to read it; a null loader means a configuration asset.
struct AssetFile {
    fs::path file;
    std::string origin;
    AssetLoader loader = nullptr;
};

std::optional<AssetFile> Locate(const std::string& path, const std::string& extension, AssetLoader loader) {
    std::string origin = "resources/" + path + "." + extension;
    fs::path file = fs::path(State().root) / origin;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return AssetFile{file, origin, loader};
}

std::optional<AssetFile> FindAssetFile(const std::string& path, const char* typeName) {
    for (const AssetLoaderEntry& entry : RegisteredAssetLoaders()) {
        if (entry.typeName != typeName) continue;
        if (auto found = Locate(path, entry.extension, entry.loader)) return found;
    }
    // Reached only when no registered loader of this type has a file at the path; an asset type
    // without loaders comes straight here.
    if (TypeRegistry::IsAsset(typeName)) return Locate(path, "json", nullptr);
    return std::nullopt;
}

std::shared_ptr<Asset> Read(const AssetFile& found, const char* typeName) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(found.file, bytes)) {
        Log::Error("Cannot read {}", found.origin);
        return nullptr;
    }
    if (found.loader) return found.loader(bytes, found.origin);
    return ReadConfigurationAsset(std::string(bytes.begin(), bytes.end()), found.origin, typeName);
}

}  // namespace

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path, const char* typeName) {
    if (!IsSafeResourcePath(path)) {
        Log::Error("Refusing resource path '{}': it must stay inside resources/", path);
        return nullptr;
    }
    Store& store = State();
    std::string key = CacheKey(path, typeName);
    if (auto cached = store.cache.find(key); cached != store.cache.end()) return cached->second;
    // Catches cycles through nested loads: A loads B, and B asks for A while the key of A is still
    // listed.
    if (std::find(store.loading.begin(), store.loading.end(), key) != store.loading.end()) {
        Log::Error("{} '{}' includes itself", typeName, path);
        return nullptr;
    }
    std::optional<AssetFile> found = FindAssetFile(path, typeName);
    if (!found) {
        Log::Error("No {} at resources/{}", typeName, path);
        return nullptr;
    }
    store.loading.push_back(key);
    std::shared_ptr<Asset> asset = Read(*found, typeName);
    // Removed before the null check, so that a failed load is not taken for one still running at
    // the next request.
    std::erase(store.loading, key);
    if (!asset) return nullptr;
    asset->SetPath(path);
    store.cache[key] = asset;
    return asset;
}

bool Resources::Exists(const std::string& path, const char* typeName) {
    return IsSafeResourcePath(path) && FindAssetFile(path, typeName).has_value();
}

void Resources::UnloadUnusedAssets() {
    auto& cache = State().cache;
    // Dropping a template releases the sprites its objects held, so repeat until nothing changes.
    size_t dropped = 0;
    do {
        // A use count of 1 means that only the cache holds the asset. If an unused template holds
        // the last other reference to a sprite, dropping the template brings the sprite down to 1,
        // and the next pass at the latest drops it. A pass that drops nothing ends the loop.
        dropped = std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    } while (dropped > 0);
}

void Resources::ClearCache() { State().cache.clear(); }

size_t Resources::CachedCount() { return State().cache.size(); }

void Resources::SetAssetRoot(std::string dir) {
    State().root = std::move(dir);
    // Cache keys do not contain the root, so entries from the old folder would otherwise be
    // returned for the new one.
    ClearCache();
}

const std::string& Resources::AssetRoot() { return State().root; }

}  // namespace engine
