/*
 * Loads scenes and resource files through the same builders and loaders that normal loading uses
 * and gathers what reaches FaultSink on the way. ValidateAssets holds a FaultCollector for the
 * whole run, checks the required resources, then the scenes, the build list and the files under
 * resources/, and returns the faults without repeats. The resource cache is emptied before and
 * after, so earlier loads cannot hide a fault and nothing made by the check stays cached.
 */
#include "engine/resource/AssetValidator.h"

#include <filesystem>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetFiles.h"
#include "engine/resource/AssetLoaders.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/SceneBuilder.h"
#include "engine/resource/Template.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBuildListFile = "build.json";

fs::path Root() { return fs::path(Resources::AssetRoot()); }

// Regular files below dir, sorted, as paths relative to the asset root.
std::vector<fs::path> FilesBelow(const fs::path& dir, bool recursive) {
    // A missing directory gives an empty list, so an asset root without scenes/ or resources/ is
    // no fault at this point.
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(Root() / dir, error)) return files;
    auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(error)) files.push_back(fs::relative(entry.path(), Root(), error));
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(Root() / dir, error)) add(entry);
    else
        for (const auto& entry : fs::directory_iterator(Root() / dir, error)) add(entry);
    // Directory iteration order is unspecified; sorting makes the order of the reported faults
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void ValidateScene(const fs::path& file) {
    std::string origin = file.generic_string();
    std::string text;
    if (!ReadFileText(Root() / file, text)) return FaultSink::Report({origin, {}, {}, "cannot read the file"});
    SceneBuilder builder(origin);
    // Scene loading can be spread over frames by an object budget; the largest size_t leaves that
    // budget no practical limit here.
    if (builder.Parse(text)) builder.BuildSome(std::numeric_limits<size_t>::max());
}

void ValidateBuildList() {
    const std::string origin = fmt::format("scenes/{}", kBuildListFile);
    std::vector<std::string> names = SceneManager::BuildList();
    if (names.empty()) FaultSink::Report({origin, {}, "scenes", "the build list names no scene"});
    for (const std::string& name : names) {
        std::error_code error;
        // The name is checked before it is joined to the root, because a name such as "../x" would
        // otherwise be looked up outside scenes/.
        if (!IsSafeResourcePath(name) || !fs::is_regular_file(Root() / SceneBuilder::SceneFile(name), error))
            FaultSink::Report({origin, {}, "scenes", "no scene '" + name + "'"});
    }
}

// A JSON file under resources/ is a template unless its "type" names a configuration asset.
void ValidateJsonResource(const std::string& path, const std::string& origin, const std::string& text) {
    nlohmann::json document;
    if (!ParseJson(text, origin, document)) return;
    // A document that is not an object, or whose "type" is absent or not a string, is treated as a
    // template.
    auto type = document.is_object() ? document.find("type") : document.end();
    std::string typeName = type != document.end() && type->is_string() ? type->get<std::string>() : Template::kTypeName;
    if (typeName != Template::kTypeName && !TypeRegistry::IsAsset(typeName))
        return FaultSink::Report({origin, {}, "type", "unknown asset type '" + typeName + "'"});
    // Loading goes through the cache, so a template that a scene already loaded is not read twice.
    // One that failed was not cached; it is tried again and its faults come again, which
    // RemoveDuplicates evens out.
    Resources::LoadAsset(path, typeName.c_str());
}

void ValidateDecodedResource(const std::string& origin, const std::string& extension, const fs::path& file) {
    std::vector<uint8_t> bytes;
    for (const AssetLoaderEntry& entry : RegisteredAssetLoaders()) {
        if (entry.extension != extension) continue;
        // A file whose extension has no loader is passed over without a fault. The first matching
        // loader causes the read, and later matches reuse the bytes.
        if (bytes.empty() && !ReadFileBytes(Root() / file, bytes))
            return FaultSink::Report({origin, {}, {}, "cannot read the file"});
        if (!entry.loader(bytes, origin)) FaultSink::Report({origin, {}, {}, "does not load as " + entry.typeName});
    }
}

void ValidateResource(const fs::path& file) {
    std::string origin = file.generic_string();
    std::string extension = file.extension().string();
    // extension() keeps the dot, as in ".json", while loaders are registered without it.
    if (!extension.empty()) extension.erase(0, 1);
    // The resource path: relative to resources/, without the extension.
    std::string path = fs::relative(file, "resources").replace_extension().generic_string();
    if (extension != "json") return ValidateDecodedResource(origin, extension, file);
    std::string text;
    if (!ReadFileText(Root() / file, text)) return FaultSink::Report({origin, {}, {}, "cannot read the file"});
    // For resources/Prefabs/Button.json, path is "Prefabs/Button" and origin is the full
    // "resources/Prefabs/Button.json".
    ValidateJsonResource(path, origin, text);
}

// A template that fails is reported by every scene and template that uses it; keep each fault once.
void RemoveDuplicates(std::vector<AssetFault>& faults) {
    // The linear search keeps the first occurrence and the order: faults A, B, A become A, B.
    std::vector<AssetFault> unique;
    for (AssetFault& fault : faults)
        if (std::find(unique.begin(), unique.end(), fault) == unique.end()) unique.push_back(std::move(fault));
    faults = std::move(unique);
}

}  // namespace

namespace {

void ValidateRequired(const std::vector<RequiredResource>& required) {
    for (const RequiredResource& r : required) {
        // Only the presence of a file is tested here; its contents are checked when the files
        // under resources/ are visited.
        if (Resources::Exists(r.path, r.typeName.c_str())) continue;
        FaultSink::Report(
            {"resources/" + r.path, {}, {}, "the program loads this " + r.typeName + " by name, and there is none"});
    }
}

}  // namespace

std::vector<AssetFault> ValidateAssets(const std::vector<RequiredResource>& required) {
    // Has to exist before the first load, as faults reported without a collector go to the log
    // instead.
    FaultCollector collector;
    Resources::ClearCache();
    ValidateRequired(required);
    for (const fs::path& file : FilesBelow("scenes", false))
        if (file.extension() == ".json" && file.filename() != kBuildListFile) ValidateScene(file);
    ValidateBuildList();
    for (const fs::path& file : FilesBelow("resources", true)) ValidateResource(file);
    Resources::ClearCache();
    std::vector<AssetFault> faults = collector.Take();
    RemoveDuplicates(faults);
    return faults;
}

}  // namespace engine
