/*
 * Plays a mini-game's opening and ending through its CloseUpPanel, with OnComplete as the report
 * to whoever opened the game.
 */
#include "src/gameplay/CloseUpMiniGame.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void CloseUpMiniGame::Deactive() {
    if (objTrans) objTrans->GetGameObject()->SetActive(false);
}

void CloseUpMiniGame::ReflectPanel(engine::Reflector& r) {
    r.Field("objTrans", objTrans, engine::FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, engine::FieldFlags::Required);
}

void CloseUpMiniGame::OpenPanel(engine::Transform* tool, const std::function<void()>& reset,
                                std::function<void()> onOpen) {
    OnComplete = nullptr;
    closeUp.Open(objTrans.Get(), {tool}, reset, std::move(onOpen));
}

void CloseUpMiniGame::Finish() {
    // OnComplete is looked up when the panel has closed, not when Finish is called, so a handler
    // set during the wait still runs.
    closeUp.Close([this] {
        if (OnComplete) OnComplete();
    });
}
