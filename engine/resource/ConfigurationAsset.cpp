/*
 * Turns the JSON text of a configuration asset into an object of its registered type. The type is
 * checked first; then Reflect runs twice over the same asset, once to read the fields and once to
 * check the required ones.
 */
#include "engine/resource/ConfigurationAsset.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/RequiredFieldChecker.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/FaultSink.h"

namespace engine {

std::shared_ptr<Asset> ReadConfigurationAsset(const std::string& text, const std::string& origin,
                                              std::string_view expectedType) {
    nlohmann::json document;
    if (!ParseJson(text, origin, document)) return nullptr;
    auto type = document.is_object() ? document.find("type") : document.end();
    if (type == document.end() || !type->is_string()) {
        FaultSink::Report({origin, {}, "type", "a configuration asset is an object with a \"type\""});
        return nullptr;
    }
    if (*type != expectedType) {
        FaultSink::Report({origin, {}, "type", "holds " + type->dump() + ", not " + std::string(expectedType)});
        return nullptr;
    }
    std::shared_ptr<Asset> asset = TypeRegistry::CreateAsset(expectedType);
    if (!asset) {
        FaultSink::Report({origin, {}, "type", "unknown asset type " + type->dump()});
        return nullptr;
    }
    // "type" is reserved because it was handled above; otherwise it would be reported as an
    // unknown key.
    JsonReader reader(document, {origin, {}, {}, {}}, {}, nullptr, {"type"});
    asset->Reflect(reader);
    reader.ReportUnknownKeys();
    // Runs after the reader, because it has to see the values that the fields hold once the file
    // is read.
    RequiredFieldChecker checker({origin, {}, {}, {}}, {});
    asset->Reflect(checker);
    return asset;
}

}  // namespace engine
