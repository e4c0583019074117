#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

class GameObject;

// An object template: a detached object tree built once from its JSON file (references resolved,
// nested templates and overrides applied), which every instance copies. Instantiate it with
// engine::Instantiate (engine/scene/Instantiate.h).
class Template : public Asset {
public:
    static constexpr const char* kTypeName = "Template";
    const char* TypeName() const override { return kTypeName; }

    // Builds a template from JSON text: {"type": "Template", ...one object description or template
    // instance...}. Faults name origin; null when nothing could be built.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& origin);
    // The resource loader for template files.
    static std::shared_ptr<Asset> Load(const std::vector<uint8_t>& bytes, const std::string& origin);

    explicit Template(std::unique_ptr<GameObject> root);
    ~Template() override;

    // The tree instances copy. It never joins a world and gets no lifecycle callbacks.
    GameObject& Root() const { return *root_; }

private:
    std::unique_ptr<GameObject> root_;
};

}  // namespace engine
