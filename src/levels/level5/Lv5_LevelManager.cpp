/*
 * Links the gameplay script to the can in Awake, then queues one step per entry of the play order.
 */
#include "src/levels/level5/Lv5_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_Gameplay.h"

namespace Level5 {

void Lv5_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv5", lv5);
}

void Lv5_LevelManager::Awake() {
    // An object of another type gives null, and AddSession then adds no steps.
    lv5 = dynamic_cast<Lv5_Gameplay*>(gameplayObj.Get());
    if (lv5) lv5->canHouse = dynamic_cast<Lv5_CanHouse*>(handmadeObj.Get());
}

void Lv5_LevelManager::AddSession() {
    if (!lv5) return;
    // Each step holds a ref and its own session number, so a step run after the script is gone
    // does nothing.
    engine::Ref<Lv5_Gameplay> ref = lv5;
    for (int session : Lv5_Gameplay::kPlayOrder)
        AddSession([ref, session] {
            if (Lv5_Gameplay* gameplay = ref.Get()) gameplay->Session(session);
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> Lv5_LevelManager::GetCharacterThinkSprite() {
    Lv5_Gameplay* script = lv5.Get();
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

}  // namespace Level5
