/*
 * Connects the level's gameplay script and its watermelon, then queues the nine sessions for the
 * base class to play. Awake finds both objects by casting the base class's references, and the
 * other methods work from that result. If the gameplay object is of another type, no sessions are
 * added and the think pictures are empty.
 */
#include "src/levels/level1/Lv1_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Watermelon.h"

namespace Level1 {

void Lv1_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv1", lv1);
}

void Lv1_LevelManager::Awake() {
    lv1 = dynamic_cast<Lv1_Gameplay*>(gameplayObj.Get());
    if (lv1) lv1->watermelon = dynamic_cast<Lv1_Watermelon*>(handmadeObj.Get());
}

void Lv1_LevelManager::AddSession() {
    Lv1_Gameplay* script = lv1.Get();
    if (!script) return;
    engine::Ref<Lv1_Gameplay> ref = script;
    for (void (Lv1_Gameplay::*session)() : {&Lv1_Gameplay::Session0, &Lv1_Gameplay::Session1, &Lv1_Gameplay::Session2,
                                            &Lv1_Gameplay::Session3, &Lv1_Gameplay::Session4, &Lv1_Gameplay::Session5,
                                            &Lv1_Gameplay::Session6, &Lv1_Gameplay::Session7, &Lv1_Gameplay::Session8})
        AddSession([ref, session] {
            // The weak-style check at call time skips the session if the gameplay object is gone
            // by then.
            if (Lv1_Gameplay* gameplay = ref.Get()) (gameplay->*session)();
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>>
Lv1_LevelManager::GetCharacterThinkSprite() {
    Lv1_Gameplay* script = lv1.Get();
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

void Lv1_LevelManager::StopGameplayAnim() {
    if (handmadeObj) handmadeObj->StopAnim();
}

}  // namespace Level1
