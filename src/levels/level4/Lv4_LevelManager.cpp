/*
 * Connects the level's gameplay script and egg house to the shared level flow. Awake finds both by
 * casting the base class's objects and gives the house to the script. AddSession then queues one
 * step per entry of the play order, so it needs Awake to have run.
 */
#include "src/levels/level4/Lv4_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"

namespace Level4 {

void Lv4_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv4", lv4);
}

void Lv4_LevelManager::Awake() {
    lv4 = dynamic_cast<Lv4_Gameplay*>(gameplayObj.Get());
    if (lv4) lv4->eggHouse = dynamic_cast<Lv4_EggHouse*>(handmadeObj.Get());
}

void Lv4_LevelManager::AddSession() {
    if (!lv4) return;
    engine::Ref<Lv4_Gameplay> ref = lv4;
    for (int session : Lv4_Gameplay::kPlayOrder)
        AddSession([ref, session] {
            if (Lv4_Gameplay* gameplay = ref.Get()) gameplay->Session(session);
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> Lv4_LevelManager::GetCharacterThinkSprite() {
    Lv4_Gameplay* script = lv4.Get();
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

}  // namespace Level4
