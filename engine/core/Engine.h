#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/World.h"

namespace engine {

// The frame loop. One frame, in this order:
//   1. systems' BeginFrame (scene activation)
//   2. fixed steps, 0..N: behaviours' FixedUpdate, systems' FixedStep (physics), fixed-step routines
//   3. systems' DispatchInput (pointer events)
//   4. Start of new behaviours, then Update
//   5. systems' AfterUpdate (tweens)
//   6. routines (next frame, seconds, until, other routines)
//   7. Start of behaviours made since, then LateUpdate, then systems' AfterLateUpdate
//   8. deferred destroys
//   9. systems' Render
//  10. end-of-frame routines, then Start of behaviours made by them
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& GetWorld() { return world_; }
    // Systems are not owned; they must outlive the engine's use of them.
    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);

    // Runs one frame that lasted rawDelta seconds of real time.
    void Frame(float rawDelta);

private:
    World world_;
    std::vector<EngineSystem*> systems_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
