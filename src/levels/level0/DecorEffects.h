#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Level0 {

// Stops every tween running on the target; a missing target or tween library is ignored.
void KillTweensOf(const engine::Object* target);
// The pop and sparkle of a decoration just placed: body blinks in scale, "Big star up" plays at the
// decoration's slot.
void PopDecoration(engine::Transform* body, const engine::Behaviour& decoration);

}  // namespace Level0
