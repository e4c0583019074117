#pragma once

// Small helpers the ice house's sessions share.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/core/save/LocalDataManager.h"

namespace Level3 {

// The level's save record; null, logged, without a save.
inline UserData::Level3* Record() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) engine::Log::Warning("Level 3: no save record; the choice is not kept");
    return data ? &data->userData.level3 : nullptr;
}

inline void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

inline void SetActive(const engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

inline void KillTweensOf(const engine::Object* target) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && target) tweens->Kill(target);
}

}  // namespace Level3
