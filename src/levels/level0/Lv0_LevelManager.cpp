/*
 * Joins the gameplay script to the house it builds and queues that script's session methods. Awake
 * sets lv0 by a cast, and the session list and the think pictures both depend on it.
 */
#include "src/levels/level0/Lv0_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_House.h"

namespace Level0 {

void Lv0_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv0", lv0);
}

void Lv0_LevelManager::Awake() {
    lv0 = dynamic_cast<Lv0_Gameplay*>(gameplayObj.Get());
    if (lv0) lv0->house = dynamic_cast<Lv0_House*>(handmadeObj.Get());
}

void Lv0_LevelManager::AddSession() {
    Lv0_Gameplay* script = lv0.Get();
    // Without the gameplay script no session is added at all.
    if (!script) return;
    engine::Ref<Lv0_Gameplay> ref = script;
    // Flowers are planted before mushrooms.
    for (void (Lv0_Gameplay::*session)() :
         {&Lv0_Gameplay::Session1, &Lv0_Gameplay::Session2, &Lv0_Gameplay::Session3, &Lv0_Gameplay::Session4,
          &Lv0_Gameplay::Session6, &Lv0_Gameplay::Session5, &Lv0_Gameplay::Session7, &Lv0_Gameplay::Session8})
        AddSession([ref, session] {
            // The reference is looked up when the session runs, not when it is queued, so a script
            // destroyed in between is skipped.
            if (Lv0_Gameplay* gameplay = ref.Get()) (gameplay->*session)();
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> Lv0_LevelManager::GetCharacterThinkSprite() {
    Lv0_Gameplay* script = lv0.Get();
    // The pair then holds two null sprites, which callers must expect.
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

void Lv0_LevelManager::StopGameplayAnim() {
    if (handmadeObj) handmadeObj->StopAnim();
}

}  // namespace Level0
