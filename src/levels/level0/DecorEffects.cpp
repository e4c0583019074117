/*
 * Shared effects for the level's decorations: stopping tweens by target, and the pop with sparkle
 * on placing.
 */
#include "src/levels/level0/DecorEffects.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"

namespace Level0 {

void KillTweensOf(const engine::Object* target) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && target) tweens->Kill(target);
}

// Tweens already on body are killed first, a swing included, so callers start lasting tweens
// afterwards. Without a body the slot still sparkles.
void PopDecoration(engine::Transform* body, const engine::Behaviour& decoration) {
    if (body) {
        KillTweensOf(body);
        TweenManager::ScaleBlinkEffect(body, nullptr, 1.2f);
    }
    engine::Transform* slot = decoration.GetTransform()->Parent();
    if (slot) ParticleSystemCallMaster::PlayParticle(slot, "Big star up");
}

}  // namespace Level0
