#pragma once

#include <functional>
#include <initializer_list>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

// Tween steps the tools share.
namespace tooltweens {

// Stops every tween on these targets where it is, without completing it; nulls are skipped.
void Kill(std::initializer_list<const engine::Object*> targets);

// Turns trans by degrees about its own z axis, added to the angle it has, steadily over duration seconds.
engine::Tween Spin(engine::Transform* trans, float degrees, float duration);

// A hold tool's drive moves at one speed, so the time left is in proportion to the way left. Both
// distances carry the same sign; the result is never negative.
float RemainingTime(float fullTime, float distanceLeft, float fullDistance);

// Whether every part the tool works on is there (each entry: that reference is set and alive). When
// one is missing the tool logs it and does nothing.
bool HasParts(const engine::Component& tool, std::initializer_list<bool> parts);

// Calls a tool's callback if it is set. It runs on a copy, so the callback may replace or clear the
// tool's own callback while it runs.
inline void Call(std::function<void()> callback) {
    if (callback) callback();
}

}  // namespace tooltweens
