#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class Scene;
class World;

// Loads scenes (assets/scenes/NAME.json) in single mode: the new scene replaces the active one, and
// objects in the world's persistent scene survive. Add it to the engine as a system; loads advance
// in its BeginFrame, at the very start of a frame, one queued load at a time:
//   frame 1: the file is parsed;
//   frames 2..: roots are built detached, about kObjectsPerFrame objects a frame, with no callbacks;
//   next frame, once activation is allowed, in this order: the old scene's objects get OnDisable
//   and OnDestroy; SceneUnloaded; the new roots are placed (Awake and OnEnable); ActiveSceneChanged;
//   SceneLoaded; unused assets are unloaded; the operation is done and Completed fires. Start and
//   Update of the new scene follow in that same frame.
// A scene that cannot be read is logged and skipped: the operation finishes, the old scene stays.
class SceneManager : public EngineSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The most recently made scene manager that is still alive.
    static SceneManager* Current();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Queues a load that parses, builds and activates in one go at the start of the next frame
    // (or, behind other queued loads, once they are done).
    void LoadScene(const std::string& name);
    const Scene& GetActiveScene() const;

    // Scene names: the one unloaded, the one loaded; ActiveSceneChanged passes (previous, next).
    Event<const std::string&>& SceneLoaded() { return sceneLoaded_; }
    Event<const std::string&>& SceneUnloaded() { return sceneUnloaded_; }
    Event<const std::string&, const std::string&>& ActiveSceneChanged() { return activeSceneChanged_; }

    // The build list, scenes/build.json = {"scenes": ["Showcase", ...]}; faults are reported.
    static std::vector<std::string> BuildList();
    // The first scene of the build list; empty when there is none.
    static std::string FirstSceneName();

    // Objects built per frame while a scene loads over several frames.
    static constexpr size_t kObjectsPerFrame = 64;
    // Whether a load spread over frames waits, before building, until the worker has parsed the
    // pictures the scene names (at most kMaxPictureWaitFrames frames), so no frame parses them. Off by
    // default: how many frames that takes depends on the machine, and tests count frames.
    void SetAwaitPictures(bool await) { awaitPictures_ = await; }
    static constexpr int kMaxPictureWaitFrames = 120;

    void BeginFrame() override;

private:
    struct Load;
    std::shared_ptr<AsyncOperation> Queue(const std::string& name, bool immediate);
    void Step(Load& load);
    void Parse(Load& load);
    void Build(Load& load);
    void Activate(Load& load);
    void Fail(Load& load);

    World& world_;
    std::deque<std::unique_ptr<Load>> queue_;
    Event<const std::string&> sceneLoaded_;
    Event<const std::string&> sceneUnloaded_;
    Event<const std::string&, const std::string&> activeSceneChanged_;
    SceneManager* previous_ = nullptr;
    bool awaitPictures_ = false;
};

}  // namespace engine
