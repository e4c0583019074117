/*
 * Runs each frame as a fixed sequence of calls into the world and the registered systems, and
 * tracks the current engine. A new engine saves the current one and takes its place, then restores
 * it on destruction.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* gCurrentEngine = nullptr;
}

Engine::Engine() : previous_(gCurrentEngine) {
    Time::Reset();
    gCurrentEngine = this;
}

Engine::~Engine() {
    if (gCurrentEngine == this) gCurrentEngine = previous_;
}

Engine* Engine::Current() { return gCurrentEngine; }

// Must not be called from a system's hook, because Frame is iterating systems_ and erasing would
// invalidate its iterators.
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float rawDelta) {
    Time::BeginFrame(rawDelta);
    for (auto* s : systems_) s->BeginFrame();

    while (Time::NextFixedStep()) {
        world_.FixedUpdate();
        for (auto* s : systems_) s->FixedStep();
        world_.Routines().ResumeFixed();
    }
    Time::EndFixedSteps();

    for (auto* s : systems_) s->DispatchInput();
    world_.FlushStarts();
    world_.Update();
    for (auto* s : systems_) s->AfterUpdate();
    world_.Routines().ResumeFrame();
    // Tweens and routines may have made behaviours since the first flush; they get Start before
    // their first LateUpdate.
    world_.FlushStarts();
    world_.LateUpdate();
    for (auto* s : systems_) s->AfterLateUpdate();
    world_.ProcessDestroys();
    for (auto* s : systems_) s->Render();
    world_.Routines().ResumeEndOfFrame();
    world_.FlushStarts();
}

}  // namespace engine
