/*
 * Dresses a hanging lamp and keeps it swinging with two separate tweens, one on the wire and one
 * on the lamp picture. KillTween ends both, before a new setup and on destruction.
 */
#include "src/levels/level0/Lv0_DecorLight.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/tween/Easing.h"
#include "src/common/TweenManager.h"
#include "src/levels/level0/DecorEffects.h"

namespace Level0 {

namespace {
// Swing amplitudes in degrees and the swing's period parameter in seconds.
constexpr float kWireSwing = 10;
constexpr float kLampSwing = 5;
constexpr float kSwingTime = 2;
}  // namespace

void Lv0_DecorLight::Reflect(engine::Reflector& r) {
    r.Field("wire", wire);
    r.Field("body", body);
}

void Lv0_DecorLight::OnDestroy() { KillTween(); }

void Lv0_DecorLight::Setup(std::shared_ptr<engine::Sprite> bodySprite, bool isAnim) {
    if (body) body->SetSprite(std::move(bodySprite));
    // Setup may run again on the same light; the old swings must go before new ones start.
    KillTween();
    engine::Transform* lamp = body ? body->GetTransform() : nullptr;
    // The pop kills the lamp's tweens, so it has to come before the swing.
    if (isAnim) PopDecoration(lamp, *this);
    if (wire) TweenManager::SwingObj(wire.Get(), kWireSwing, kSwingTime, true, nullptr, engine::Ease::InOutSine);
    if (lamp) TweenManager::SwingObj(lamp, kLampSwing, kSwingTime, true, nullptr, engine::Ease::InOutSine);
}

void Lv0_DecorLight::KillTween() {
    if (body) KillTweensOf(body->GetTransform());
    if (wire) KillTweensOf(wire.Get());
}

}  // namespace Level0
