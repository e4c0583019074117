/*
 * Starts the turning of the sun's first child in Start and kills it in OnDestroy. No tween handle
 * is kept, so the rays' transform serves as the key for stopping it.
 */
#include "src/ui/menu/SunAnim.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"

namespace {

// A sun without children yields null, and both callers then do nothing.
engine::Transform* Rays(const engine::Transform* sun) { return sun->ChildCount() > 0 ? sun->GetChild(0) : nullptr; }

}  // namespace

void SunAnim::Start() {
    if (engine::Transform* rays = Rays(GetTransform())) TweenManager::Rotate(rays, kTimePerSpin);
}

void SunAnim::OnDestroy() {
    engine::Transform* rays = Rays(GetTransform());
    engine::Tweens* tweens = engine::Tweens::Current();
    if (rays && tweens) tweens->Kill(rays);
}
