/*
 * Keeps a count of the bundles left and tweens the pile to the size that count gives, so the size
 * is worked out afresh each time and cannot drift.
 */
#include "src/levels/level2/Lv2_StrawCar.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"

namespace Level2 {

void Lv2_StrawCar::Reflect(engine::Reflector& r) { r.Field("strawObj", strawObj); }

void Lv2_StrawCar::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && strawObj) tweens->Kill(strawObj.Get());
}

void Lv2_StrawCar::SetupDefault() {
    current = amount;
    if (strawObj) strawObj->SetLocalScale({1, 1, 1});
}

void Lv2_StrawCar::GetStraw(bool isGet) {
    current = std::clamp(current + (isGet ? -1 : 1), 0, amount);
    if (!strawObj) return;
    float scale = Scale();
    TweenManager::TweenScaleTime(strawObj.Get(), {scale, scale, scale}, kScaleSeconds)
        .SetEase(isGet ? engine::Ease::InBack : engine::Ease::Linear);
}

// All six give 0.4 + 0.6 = 1 and the last one 0.5; zero is set apart because the formula would
// leave an empty pile at 0.4.
float Lv2_StrawCar::Scale() const { return current == 0 ? 0 : 0.4f + 0.1f * float(current); }

}  // namespace Level2
