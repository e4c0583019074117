#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/TweenRecord.h"

namespace engine {

// The value of a plain record local seconds into its loop, on its way from start to end along OutQuad.
[[gnu::always_inline]] inline glm::vec4 PlainValue(const TweenRecord& r, float local) {
    return r.start + (r.end - r.start) * easing::OutQuad(local / r.duration);
}

// A plain record is one whose walk byte, its last-loop bit aside, is key: a free number eased OutQuad,
// forward (TweenStepper::StepAll). Each is checked just before its step, so a setter that stops or
// changes a later tween (taking it off the walk) is seen as the walk would see it one at a time.
template <class D>
void StepPlainRun(TweenRecord*& r, TweenRecord* end, uint8_t key, float dt) {
    const void* const kind = r->setter.KindId();
    for (; r != end; ++r) {
        if ((r->walk & ~kWalkLastLoop) != key || r->setter.KindId() != kind) return;
        const float local = r->elapsed + dt;
        if (!(local < r->duration)) return;
        r->elapsed = local;
        r->setter.template Stored<D>()(PlainValue(*r, local));
    }
}

}  // namespace engine
