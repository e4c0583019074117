/*
 * Walks a tree of game objects and runs each component's Reflect with a checker that looks at the
 * current values and changes none, reporting required fields that are empty.
 */
#include "engine/reflect/RequiredFieldChecker.h"

#include "engine/resource/FaultSink.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void CheckComponent(Component& component, const AssetFault& site) {
    RequiredFieldChecker checker(site, component.TypeName());
    component.Reflect(checker);
}

}  // namespace

RequiredFieldChecker::RequiredFieldChecker(AssetFault site, std::string fieldPrefix)
    : site_(std::move(site)), path_(std::move(fieldPrefix)) {}

// Returns true even for an empty array, so EndArray follows and pops the path. Reflector visits
// elements without flags, so Required covers the array itself, not its elements.
bool RequiredFieldChecker::BeginArray(const char* name, size_t& size, FieldFlags f) {
    Check(name, size > 0, f);
    path_.Push(name);
    return true;
}

void RequiredFieldChecker::Check(const char* name, bool hasValue, FieldFlags f) {
    if (hasValue || f != FieldFlags::Required) return;
    AssetFault fault = site_;
    fault.field = path_.With(name);
    fault.message = "required field is missing";
    FaultSink::Report(std::move(fault));
}

// Recurses into children, each with its own path as the site.
void CheckRequiredFields(GameObject& root, const std::string& file) {
    AssetFault site{file, root.Path(), {}, {}};
    CheckComponent(*root.GetTransform(), site);
    for (auto& component : root.Components()) CheckComponent(*component, site);
    for (auto& child : root.Children()) CheckRequiredFields(*child, file);
}

}  // namespace engine
