/*
 * Plays one timed stroke: each Update advances the clock, and PointAt turns it into a point for
 * the surface. The clock stops at the duration, so the stroke ends once and is not repeated.
 */
#include "app/showcase/ShowcaseScratch.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/ScratchSurface.h"

namespace showcase {

void ShowcaseScratch::Reflect(engine::Reflector& r) {
    r.Field("surface", surface_, engine::FieldFlags::Required);
    r.Field("path", path_);
    r.Field("duration", duration_);
}

void ShowcaseScratch::Update() {
    if (!surface_ || path_.size() < 2 || elapsed_ >= duration_) return;
    elapsed_ = std::min(elapsed_ + engine::Time::DeltaTime(), duration_);
    surface_->StrokeTo(PointAt(duration_ > 0 ? elapsed_ / duration_ : 1.f));
    if (elapsed_ >= duration_) surface_->EndStroke();
}

glm::vec2 ShowcaseScratch::PointAt(float fraction) const {
    float along = fraction * float(path_.size() - 1);
    // Capped so that the end has a segment: with 5 points, fraction 1 gives segment 3 and s 1, the
    // last point.
    size_t segment = std::min(size_t(along), path_.size() - 2);
    float s = along - float(segment);
    return path_[segment] + (path_[segment + 1] - path_[segment]) * s;
}

}  // namespace showcase
