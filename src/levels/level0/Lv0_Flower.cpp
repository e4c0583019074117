/*
 * Sets a flower's picture and, when asked, plays the placing effect; tweens on the picture are
 * stopped when the flower is destroyed.
 */
#include "src/levels/level0/Lv0_Flower.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "src/levels/level0/DecorEffects.h"

namespace Level0 {

void Lv0_Flower::Reflect(engine::Reflector& r) { r.Field("body", body); }

void Lv0_Flower::OnDestroy() { KillTween(); }

void Lv0_Flower::Setup(std::shared_ptr<engine::Sprite> bodySprite, bool isAnim) {
    if (body) body->SetSprite(std::move(bodySprite));
    // With no body the pop is skipped, but the slot still sparkles.
    if (isAnim) PopDecoration(body ? body->GetTransform() : nullptr, *this);
}

void Lv0_Flower::KillTween() {
    if (body) KillTweensOf(body->GetTransform());
}

}  // namespace Level0
