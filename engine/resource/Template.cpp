/*
 * Turns a template's JSON text into a finished object tree held by a shared asset. Load only
 * converts the bytes for Parse, which checks the document, builds the tree, resolves its
 * references and then checks the components, in that order. A counter shared by the nested Parse
 * calls of a thread limits how deep they go.
 */
#include "engine/resource/Template.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/RequiredFieldChecker.h"
#include "engine/resource/AssetFaults.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/ObjectBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Templates placed inside templates, each loaded while the one around it is being built: a bound on
// how deep that goes keeps a long chain (or a template that places itself) from exhausting the stack.
constexpr int kMaxTemplateNesting = 32;
// Per thread, because the nested builds it counts share one call stack.
thread_local int templatesBeingBuilt = 0;

// Holds one level for the length of a build, so every way out of Parse gives it back, an exception
// included.
struct NestingGuard {
    NestingGuard() { ++templatesBeingBuilt; }
    ~NestingGuard() { --templatesBeingBuilt; }
};

}  // namespace

Template::Template(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}

Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& origin) {
    nlohmann::json document;
    if (!ParseJson(text, origin, document)) return nullptr;
    if (!document.is_object()) {
        FaultSink::Report({origin, {}, {}, "a template must be one JSON object"});
        return nullptr;
    }
    // The type is optional: text without it is taken as a template.
    auto type = document.find("type");
    if (type != document.end()) {
        if (*type != kTypeName) {
            FaultSink::Report({origin, {}, "type", "a template file has \"type\": \"Template\", not " + type->dump()});
            return nullptr;
        }
        document.erase(type);
    }
    // The 32nd nested Parse finds 31 builds under way and goes on; the 33rd finds 32 and returns
    // null.
    if (templatesBeingBuilt >= kMaxTemplateNesting) {
        FaultSink::Report({origin,
                           {},
                           {},
                           "templates are placed inside templates more than " + std::to_string(kMaxTemplateNesting) +
                               " deep (or a template places itself); this one is skipped"});
        return nullptr;
    }
    NestingGuard nesting;
    ObjectBuilder builder(origin);
    std::unique_ptr<GameObject> root = builder.BuildRoot(document);
    if (!root) return nullptr;
    builder.ResolveInTemplate(*root);
    // Neither outcome is looked at here, so the template is returned whatever the checks report.
    CheckRequiredFields(*root, origin);
    ValidateComponents(*root, origin);
    return std::make_shared<Template>(std::move(root));
}

std::shared_ptr<Asset> Template::Load(const std::vector<uint8_t>& bytes, const std::string& origin) {
    return Parse(std::string(bytes.begin(), bytes.end()), origin);
}

}  // namespace engine
