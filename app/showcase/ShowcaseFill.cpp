/*
 * Loops a clock over fill time plus hold time and derives the image's fill from it.
 */
#include "app/showcase/ShowcaseFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"

namespace showcase {

void ShowcaseFill::Reflect(engine::Reflector& r) {
    r.Field("image", image_, engine::FieldFlags::Required);
    r.Field("period", period_);
    r.Field("hold", hold_);
}

void ShowcaseFill::Update() {
    if (!image_ || period_ <= 0) return;
    // With 3 and 0.5 the cycle is 3.5 seconds, so 3.6 wraps to 0.1.
    elapsed_ = std::fmod(elapsed_ + engine::Time::DeltaTime(), period_ + hold_);
    image_->SetFillAmount(std::min(1.f, elapsed_ / period_));
}

}  // namespace showcase
