#include "src/core/DDOL.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// An event with no listener is simply not called, so no check is needed before invoking.

namespace Zav::Common {

engine::Ref<DDOL> DDOL::_instance;

DDOL* DDOL::Instance() {
    if (DDOL* existing = _instance.Get()) return existing;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject* object = world->CreateGameObject("DDOL");
    DDOL* created = object->AddComponent<DDOL>();
    _instance = engine::Ref<DDOL>(created);
    world->DontDestroyOnLoad(object);
    return created;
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

}  // namespace Zav::Common
