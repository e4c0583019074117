#pragma once

// Small helpers the ice house's sessions share.
#include <functional>

#include "engine/core/Log.h"
#include "engine/resource/AssetFaults.h"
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

// Whether a session's authored data holds all it relies on (the faults are logged). One that does not
// is left out, onSkipped telling the level to go on, so the child is never stuck in it.
inline bool Playable(const engine::Component& session, const std::function<void()>& onSkipped) {
    if (engine::ValidateComponent(session)) return true;
    engine::Log::Warning("Level 3: '{}' is left out", session.GetGameObject()->Name());
    if (onSkipped) onSkipped();
    return false;
}

inline void KillTweensOf(const engine::Object* target) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && target) tweens->Kill(target);
}

}  // namespace Level3
