/*
 * Works in stages: Parse keeps the JSON, repeated BuildSome calls turn its root entries into
 * object trees, and the call that reaches the last entry also runs Finish. One ObjectBuilder
 * serves all these calls, so the scene's references can be resolved together at the end.
 */
#include "engine/resource/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/RequiredFieldChecker.h"
#include "engine/resource/AssetFaults.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/ObjectBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

// objects points into json, so json must stay unchanged once Parse has set the pointer.
struct SceneBuilder::Document {
    nlohmann::json json;
    const nlohmann::json* objects = nullptr;
    ObjectBuilder builder;

    explicit Document(const std::string& file) : builder(file) {}
};

SceneBuilder::SceneBuilder(std::string file) : file_(std::move(file)) {}

SceneBuilder::~SceneBuilder() = default;

std::string SceneBuilder::SceneFile(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

bool SceneBuilder::Parse(const std::string& text) {
    auto document = std::make_unique<Document>(file_);
    if (!ParseJson(text, file_, document->json)) return false;
    const nlohmann::json& json = document->json;
    auto objects = json.is_object() ? json.find("objects") : json.end();
    if (objects == json.end() || !objects->is_array()) {
        FaultSink::Report({file_, {}, "objects", "a scene is an object with an \"objects\" array"});
        return false;
    }
    // An unknown field is reported but does not fail the scene.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects") FaultSink::Report({file_, {}, it.key(), "unknown field"});
    document->objects = &*objects;
    document_ = std::move(document);
    return true;
}

size_t SceneBuilder::RootCount() const { return document_ ? document_->objects->size() : 0; }

bool SceneBuilder::BuildSome(size_t objectBudget) {
    if (!document_) finished_ = true;  // nothing parsed, nothing to build
    if (finished_) return true;
    ObjectBuilder& builder = document_->builder;
    size_t start = builder.ObjectCount();
    while (next_ < RootCount()) {
        // A null root is dropped yet still counted in next_, so roots_ can end up shorter than
        // RootCount().
        if (auto root = builder.BuildRoot((*document_->objects)[next_])) roots_.push_back(std::move(root));
        ++next_;
        // Tested after the build: with a budget of 10 and roots of 6 objects each, one call makes
        // 12.
        if (builder.ObjectCount() - start >= objectBudget) break;
    }
    if (next_ >= RootCount()) Finish();
    return finished_;
}

// Resolves over all roots before checking any, since the checks are to see the references filled
// in. The pointers only borrow; roots_ keeps ownership.
void SceneBuilder::Finish() {
    std::vector<GameObject*> roots;
    for (auto& root : roots_) roots.push_back(root.get());
    document_->builder.ResolveInScene(roots);
    for (GameObject* root : roots) {
        CheckRequiredFields(*root, file_);
        ValidateComponents(*root, file_);
    }
    finished_ = true;
}

}  // namespace engine
