/*
 * Queues scene loads and drives the front one through parse, build and activate, one stage step at
 * a time from BeginFrame. An immediate load repeats its steps within one frame, while an
 * asynchronous one takes a single step per frame. The world is not touched until Activate, so a
 * load that fails while parsing leaves the current scene as it was. Callers follow a load through
 * the AsyncOperation it shares with them.
 */
#include "engine/scene/SceneManager.h"

#include "engine/render/SvgPrefetch.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/JsonReader.h"
#include "engine/resource/AssetFiles.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

SceneManager* gCurrentSceneManager = nullptr;

// Progress while loading, 0..0.9: parsing counts as one step, each root as one more.
constexpr float kLoadedProgress = 0.9f;

std::filesystem::path UnderAssetRoot(const std::string& file) {
    return std::filesystem::path(Resources::AssetRoot()) / file;
}

}  // namespace

// One queued request, owned by the queue and removed once its stage is Done. The operation is
// shared, so a caller's handle outlives it.
struct SceneManager::Load {
    enum class Stage { Parse, Build, Activate, Done };

    std::string name;
    bool immediate = false;
    Stage stage = Stage::Parse;
    // Frames the build has waited for the worker to parse the scene's pictures.
    int waitedFrames = 0;
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    SceneBuilder builder;

    // The builder's path comes from the member name because sceneName has been moved from by then;
    // name must stay declared before builder.
    Load(std::string sceneName, bool now)
        : name(std::move(sceneName)), immediate(now), builder(SceneBuilder::SceneFile(name)) {}

    // The extra step for parsing also keeps the divisor above zero in a scene without roots. With
    // 3 roots, progress is 0.9 * 1/4 = 0.225 after parsing and 0.9 once all are built.
    void UpdateProgress() {
        float steps = float(builder.RootCount() + 1);
        operation->SetProgress(kLoadedProgress * float(builder.BuiltCount() + 1) / steps);
    }
};

// Remembers the manager that was current before, so the destructor can put it back.
SceneManager::SceneManager(World& world) : world_(world), previous_(gCurrentSceneManager) { gCurrentSceneManager = this; }

SceneManager::~SceneManager() {
    if (gCurrentSceneManager == this) gCurrentSceneManager = previous_;
}

SceneManager* SceneManager::Current() { return gCurrentSceneManager; }

const Scene& SceneManager::GetActiveScene() const { return world_.ActiveScene(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) { return Queue(name, false); }

void SceneManager::LoadScene(const std::string& name) { Queue(name, true); }

// No loading happens here; even an immediate load waits for BeginFrame and for the loads queued
// ahead of it.
std::shared_ptr<AsyncOperation> SceneManager::Queue(const std::string& name, bool immediate) {
    queue_.push_back(std::make_unique<Load>(name, immediate));
    return queue_.back()->operation;
}

void SceneManager::BeginFrame() {
    if (queue_.empty()) return;
    // Held by pointer: listeners run during activation may queue further loads.
    Load* load = queue_.front().get();
    do {
        Step(*load);
    } while (load->immediate && load->stage != Load::Stage::Done);
    // Popped only after Step has returned, since the stage functions use the load up to their last
    // line.
    if (load->stage == Load::Stage::Done) queue_.pop_front();
}

void SceneManager::Step(Load& load) {
    switch (load.stage) {
        case Load::Stage::Parse: return Parse(load);
        case Load::Stage::Build: return Build(load);
        case Load::Stage::Activate:
            // Without permission the stage stays at Activate, so the question is asked again next
            // frame and later loads keep waiting.
            if (load.immediate || load.operation->AllowSceneActivation()) Activate(load);
            return;
        case Load::Stage::Done: return;
    }
}

void SceneManager::Parse(Load& load) {
    std::string text;
    // The name is checked before it is joined to the asset root, so a refused name never reaches
    // the file system.
    if (!IsSafeResourcePath(load.name) || !ReadFileText(UnderAssetRoot(SceneBuilder::SceneFile(load.name)), text)) {
        Log::Error("Scene '{}' could not be loaded: no file {}", load.name, SceneBuilder::SceneFile(load.name));
        return Fail(load);
    }
    if (!load.builder.Parse(text)) return Fail(load);
    // Loads spread over frames parse their pictures on the worker meanwhile.
    if (!load.immediate) SvgPrefetch::Start(text);
    load.stage = Load::Stage::Build;
    load.UpdateProgress();
}

// A wait counts only while the worker is busy. After 120 waited frames the build goes ahead even
// if pictures are still being parsed.
void SceneManager::Build(Load& load) {
    // A picture parsed on the worker costs this thread nothing; the frames go on meanwhile.
    if (awaitPictures_ && !load.immediate && SvgPrefetch::Busy() && load.waitedFrames++ < kMaxPictureWaitFrames)
        return;
    if (load.builder.BuildSome(kObjectsPerFrame)) load.stage = Load::Stage::Activate;
    load.UpdateProgress();
}

void SceneManager::Activate(Load& load) {
    // Copied first, because resetting the scene overwrites its name and both events below still
    // need the old one.
    std::string previous = world_.ActiveScene().Name();
    world_.ResetActiveScene(load.name);
    // At this point the old objects are gone and the new roots are not yet attached, so listeners
    // find the active scene empty but already renamed.
    sceneUnloaded_.Invoke(previous);
    for (auto& root : load.builder.TakeRoots()) world_.Attach(std::move(root));
    activeSceneChanged_.Invoke(previous, load.name);
    sceneLoaded_.Invoke(load.name);
    // Must follow both the removal of the old objects and the attachment of the new ones, so that
    // what is unused is judged against the new scene.
    Resources::UnloadUnusedAssets();
    SvgPrefetch::DropUntaken();
    load.stage = Load::Stage::Done;
    load.operation->Finish();
}

// Reached only from Parse, before anything was built or attached, so there is nothing to roll
// back. Done lets BeginFrame move on to the next load.
void SceneManager::Fail(Load& load) {
    Log::Error("Scene '{}' was not loaded; the current scene stays", load.name);
    load.stage = Load::Stage::Done;
    load.operation->Fail();
}

std::vector<std::string> SceneManager::BuildList() {
    const std::string file = "scenes/build.json";
    std::string text;
    if (!ReadFileText(UnderAssetRoot(file), text)) {
        FaultSink::Report({file, {}, {}, "the build list is missing"});
        return {};
    }
    nlohmann::json document;
    if (!ParseJson(text, file, document)) return {};
    // A document that is not an object ends up at end(), so it shares the error path of a missing
    // key.
    auto scenes = document.is_object() ? document.find("scenes") : document.end();
    if (scenes == document.end() || !scenes->is_array()) {
        FaultSink::Report({file, {}, "scenes", "expected an array of scene names"});
        return {};
    }
    std::vector<std::string> names;
    // A bad entry is reported by index and skipped, and the order of the rest is kept: ["A", 3,
    // "B"] reports scenes[1] and yields A and B.
    for (size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& name = (*scenes)[i];
        if (name.is_string())
            names.push_back(name.get<std::string>());
        else
            FaultSink::Report({file, {}, "scenes[" + std::to_string(i) + "]", "expected a scene name"});
    }
    return names;
}

std::string SceneManager::FirstSceneName() {
    std::vector<std::string> names = BuildList();
    return names.empty() ? std::string() : names.front();
}

}  // namespace engine
