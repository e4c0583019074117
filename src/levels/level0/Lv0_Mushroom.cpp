/*
 * Dresses a pooled mushroom in its two pictures and pops it on request; KillTween ends that pop on
 * destruction and through the house's pool callback.
 */
#include "src/levels/level0/Lv0_Mushroom.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "src/levels/level0/DecorEffects.h"

namespace Level0 {

void Lv0_Mushroom::Reflect(engine::Reflector& r) {
    r.Field("body", body);
    r.Field("grass", grass);
}

void Lv0_Mushroom::OnDestroy() { KillTween(); }

void Lv0_Mushroom::Setup(std::shared_ptr<engine::Sprite> bodySprite, std::shared_ptr<engine::Sprite> grassSprite,
                         bool isAnim) {
    if (body) body->SetSprite(std::move(bodySprite));
    if (grass) grass->SetSprite(std::move(grassSprite));
    // Only the body's transform is handed over to pop, not the grass.
    if (isAnim) PopDecoration(body ? body->GetTransform() : nullptr, *this);
}

void Lv0_Mushroom::KillTween() {
    if (body) KillTweensOf(body->GetTransform());
}

}  // namespace Level0
