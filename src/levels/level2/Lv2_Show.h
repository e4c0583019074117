#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Level2 {

// Shows or hides the object of a part that may be missing.
inline void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
inline void SetActive(const engine::Component* c, bool active) {
    if (c) c->GetGameObject()->SetActive(active);
}

// Stops every tween running on the target; a missing target or tween library is ignored.
inline void KillTweens(const engine::Object* target) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && target) tweens->Kill(target);
}

}  // namespace Level2
