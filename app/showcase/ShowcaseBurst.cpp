/*
 * Replays one particle effect from two sources, a button's click and a countdown in Update, which
 * both end in Fire. A tap leaves the countdown as it is.
 */
#include "app/showcase/ShowcaseBurst.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"

namespace showcase {

void ShowcaseBurst::Reflect(engine::Reflector& r) {
    r.Field("button", button_);
    r.Field("effect", effect_, engine::FieldFlags::Required);
    r.Field("firstAfter", firstAfter_);
    r.Field("interval", interval_);
}

void ShowcaseBurst::Start() {
    untilNext_ = firstAfter_;
    if (button_) button_->OnClick().AddListener(this, &ShowcaseBurst::Fire);
}

void ShowcaseBurst::OnDestroy() {
    if (button_) button_->OnClick().RemoveListener(this, &ShowcaseBurst::Fire);
}

void ShowcaseBurst::Update() {
    if (interval_ <= 0) return;
    untilNext_ -= engine::Time::DeltaTime();
    if (untilNext_ > 0) return;
    // Adding rather than assigning carries the overshoot on: at -0.02 with an interval of 3 the
    // next wait is 2.98.
    untilNext_ += interval_;
    Fire();
}

void ShowcaseBurst::Fire() {
    if (!effect_) return;
    effect_->Stop();
    effect_->Play();
}

}  // namespace showcase
