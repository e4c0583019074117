/*
 * Narrows the gameplay and handmade objects to this level's types, hands the windmill to the
 * gameplay and queues the eight sessions in play order. Awake has to come before AddSession, which
 * queues nothing while lv2 is empty. The sprites given out are read from the gameplay's sources.
 */
#include "src/levels/level2/Lv2_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_Windmill.h"

namespace Level2 {

void Lv2_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv2", lv2);
}

void Lv2_LevelManager::Awake() {
    lv2 = dynamic_cast<Lv2_Gameplay*>(gameplayObj.Get());
    if (lv2) lv2->windmill = dynamic_cast<Lv2_Windmill*>(handmadeObj.Get());
}

void Lv2_LevelManager::AddSession() {
    if (!lv2) return;
    // Each queued step holds a Ref and looks it up again when it runs, so a step that then gets
    // null does nothing.
    engine::Ref<Lv2_Gameplay> ref = lv2;
    for (void (Lv2_Gameplay::*session)() :
         {&Lv2_Gameplay::Session0, &Lv2_Gameplay::Session1, &Lv2_Gameplay::Session2, &Lv2_Gameplay::Session3,
          &Lv2_Gameplay::Session4, &Lv2_Gameplay::Session5, &Lv2_Gameplay::Session6, &Lv2_Gameplay::Session7})
        AddSession([ref, session] {
            if (Lv2_Gameplay* gameplay = ref.Get()) (gameplay->*session)();
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>>
Lv2_LevelManager::GetCharacterThinkSprite() {
    Lv2_Gameplay* script = lv2.Get();
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

void Lv2_LevelManager::StopGameplayAnim() {
    if (handmadeObj) handmadeObj->StopAnim();
}

}  // namespace Level2
