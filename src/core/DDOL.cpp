#include "src/core/DDOL.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// An event with no listener is simply not called, so no check is needed before invoking.

namespace Zav::Common {

DDOL* DDOL::_instance = nullptr;

DDOL* DDOL::Instance() {
    if (_instance) return _instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject* object = world->CreateGameObject("DDOL");
    _instance = object->AddComponent<DDOL>();
    world->DontDestroyOnLoad(object);
    return _instance;
}

void DDOL::Update() {
    OnUpdateE.Invoke();
}

void DDOL::OnApplicationPause(bool paused) {
    OnApplicationPauseE.Invoke(paused);
}

void DDOL::OnApplicationQuit() {
    OnApplicationQuitE.Invoke();
}

// A world torn down (a test, the end of the run) takes the root with it; the next use makes a new one.
void DDOL::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Zav::Common
