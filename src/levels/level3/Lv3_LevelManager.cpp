/*
 * Connects the generic level flow to this level: Awake finds the gameplay script and gives it the
 * house, AddSession queues the script's nine steps, and the think bubble takes its pictures from
 * the script's sources. Awake has to run before the other two, since both do nothing useful while
 * lv3 is null.
 */
#include "src/levels/level3/Lv3_LevelManager.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"

namespace Level3 {

void Lv3_LevelManager::Reflect(engine::Reflector& r) {
    LevelGameplayBase::Reflect(r);
    r.Field("lv3", lv3);
}

void Lv3_LevelManager::Awake() {
    // The casts give null when the object is of another type.
    lv3 = dynamic_cast<Lv3_Gameplay*>(gameplayObj.Get());
    if (lv3) lv3->iceHouse = dynamic_cast<Lv3_IceHouse*>(handmadeObj.Get());
}

void Lv3_LevelManager::AddSession() {
    Lv3_Gameplay* script = lv3.Get();
    if (!script) return;
    engine::Ref<Lv3_Gameplay> ref = script;
    // The array order is the play order.
    for (void (Lv3_Gameplay::*session)() : {&Lv3_Gameplay::Session0, &Lv3_Gameplay::Session1, &Lv3_Gameplay::Session2,
                                            &Lv3_Gameplay::Session3, &Lv3_Gameplay::Session4, &Lv3_Gameplay::Session5,
                                            &Lv3_Gameplay::Session6, &Lv3_Gameplay::Session7, &Lv3_Gameplay::Session8})
        AddSession([ref, session] {
            // The step runs later, so the script is looked up again through the Ref.
            if (Lv3_Gameplay* gameplay = ref.Get()) (gameplay->*session)();
        });
}

std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>>
Lv3_LevelManager::GetCharacterThinkSprite() {
    // Without script or sources the pair holds two null sprites.
    Lv3_Gameplay* script = lv3.Get();
    if (!script || !script->sources) return {};
    return {script->sources->thinkDialogBg, script->sources->demoObj};
}

}  // namespace Level3
