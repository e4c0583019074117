#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/PendingReference.h"

namespace engine {

class Component;
class GameObject;

// Builds detached object trees from the object descriptions and template instances of one file
// (the format is in docs/data-format.md). No lifecycle callbacks run. A faulty object, component,
// field or override is reported to FaultSink with the file and object path and skipped. Object
// references are queued and resolved together once the file's whole tree is built, so they may
// point forwards.
class ObjectBuilder {
public:
    // file is relative to the asset root ("resources/Prefabs/Button.json").
    explicit ObjectBuilder(std::string file);

    // One object description or template instance; null when it cannot be built at all.
    std::unique_ptr<GameObject> BuildRoot(const nlohmann::json& description);

    // Resolves the queued references. In a template, paths start at its one root ("." is the root,
    // "Panel/Button" a descendant); in a scene, the first name picks one of the scene's roots.
    void ResolveInTemplate(GameObject& root);
    void ResolveInScene(const std::vector<GameObject*>& roots);

    // Objects made so far, copies of templates included (scene loading spends a budget per frame).
    size_t ObjectCount() const { return objectCount_; }

private:
    // A fresh object, or a copy of the named template; placed by the caller before Fill.
    std::unique_ptr<GameObject> Make(const nlohmann::json& description, const std::string& parentPath);
    void Fill(GameObject& object, const nlohmann::json& description);
    void BuildChild(const nlohmann::json& description, GameObject& parent);
    // name, active, tag and layer; keys outside these and the reserved ones are faults.
    void ReadHeader(GameObject& object, const nlohmann::json& source, std::initializer_list<std::string_view> reserved);
    void ReadTransform(GameObject& object, const nlohmann::json& description);
    void AddComponents(GameObject& object, const nlohmann::json& description);
    void AddComponent(GameObject& object, const nlohmann::json& description, size_t index);
    void ReadEnabled(Component& component, const nlohmann::json& description, const std::string& objectPath);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides);
    void ApplyOverride(GameObject& root, const std::string& key, const nlohmann::json& value);
    void ReadFields(Component& component, const nlohmann::json& source, const std::string& objectPath,
                    std::initializer_list<std::string_view> reserved);
    template <class Find>
    void Resolve(Find&& find);
    void Fault(const std::string& objectPath, std::string field, std::string message);

    std::string file_;
    std::vector<PendingReference> references_;
    size_t objectCount_ = 0;
};

}  // namespace engine
