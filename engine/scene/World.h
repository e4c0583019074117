#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Behaviour;

// A set of root objects. The world has the active scene and a persistent scene that holds the
// objects marked to survive scene loads.
class Scene {
public:
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    bool IsPersistent() const { return persistent_; }

private:
    friend class World;
    std::string name_;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Owns the scene graph and runs its lifecycle: activation, the behaviour passes, deferred destroys.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created world that is still alive.
    static World* Current();

    // Creates an empty object under parent (or as a root of the active scene).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool rect = false);
    // Places a detached object tree under parent (or as a root); awakes and enables it if it
    // becomes active. Returns the placed root.
    GameObject* Attach(std::unique_ptr<GameObject> root, Transform* parent = nullptr, bool worldPositionStays = false);

    // Destruction is deferred to the end of the frame's update passes.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once, with callbacks. For shutdown and scene unloads.
    void DestroyImmediate(GameObject* object);
    // Moves a root (or the root of an object) to the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    Scene& ActiveScene() { return active_; }
    Scene& PersistentScene() { return persistent_; }
    // Destroys every object, persistent ones too, with their callbacks.
    void Clear();
    // Destroys every non-persistent root now and renames the active scene.
    void ResetActiveScene(std::string name);
    // The first active object with this name, searching the active scene, then the persistent one.
    GameObject* Find(std::string_view name) const;
    // Visits every root in draw order: the active scene, then the persistent scene.
    template <class F>
    void ForEachRoot(F&& f) const {
        for (auto& r : active_.roots_) f(r.get());
        for (auto& r : persistent_.roots_) f(r.get());
    }

    RoutineRunner& Routines() { return routines_; }

    // Frame passes, called by the engine in its documented order.
    void FlushStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Lifecycle entry points used by GameObject, Transform and Behaviour.
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void OnBehaviourEnabledChanged(Behaviour* behaviour);
    void Reparent(GameObject* child, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject* object, int index);

private:
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunDestroy(GameObject* object);
    void CallOnDestroy(GameObject* object);
    void CompactUpdateList();
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* object);
    std::unique_ptr<GameObject> Detach(GameObject* object);

    Scene active_;
    Scene persistent_;
    RoutineRunner routines_;
    std::vector<Behaviour*> updateList_;
    bool updateListHasHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    World* previous_ = nullptr;
};

}  // namespace engine
