/*
 * Shared helpers for the tools: stopping tweens by target, spinning at a steady rate, working out
 * the time a paused drive still needs, and checking that parts are present before an animation
 * starts.
 */
#include "src/gameplay/tools/ToolTweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"

namespace tooltweens {

void Kill(std::initializer_list<const engine::Object*> targets) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    for (const engine::Object* target : targets)
        if (target) tweens->Kill(target);
}

engine::Tween Spin(engine::Transform* trans, float degrees, float duration) {
    // LocalAxisAdd turns by the given amount from the present angle, so -720 means two whole
    // turns.
    engine::Tween spin = TweenManager::TweenRotate(trans, {0, 0, degrees}, duration, engine::RotateMode::LocalAxisAdd);
    spin.SetEase(engine::Ease::Linear);
    return spin;
}

float RemainingTime(float fullTime, float distanceLeft, float fullDistance) {
    if (fullDistance == 0) return 0;
    // A head past its end gives a negative ratio, which is held at 0.
    return std::max(0.f, fullTime * (distanceLeft / fullDistance));
}

bool HasParts(const engine::Component& tool, std::initializer_list<bool> parts) {
    if (std::all_of(parts.begin(), parts.end(), [](bool present) { return present; })) return true;
    engine::Log::Warning("{} on '{}' is missing one of its parts", tool.TypeName(), tool.GetGameObject()->Path());
    return false;
}

}  // namespace tooltweens
