#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/Easing.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// One entry of the manager's update list, kept in creation order; which tween it stands for sits in
// a parallel array, so sweeping reads 8 bytes per tween and this entry only for those that stay.
// Most running tweens are plain interpolations with nothing to do but write a value; while one is
// inside a loop its entry is hot: it carries all that a pass needs for a free number, so the frame walk
// reads this entry alone, and for a vector, a colour or a target's property only the record's start
// and end besides. Every other tween, and a hot one reaching the end of its loop, takes the
// full step. All but the hot flag means something only while hot. 48 bytes, so that four entries
// fill three cache lines.
struct ActiveTween {
    SmallFunction<void(const glm::vec4&)> setter;
    float elapsed = 0;   // seconds into the current loop; the record's copy is stale while hot
    float duration = 0;  // seconds per loop
    float start = 0;     // the value at fraction 0
    float change = 0;    // end - start
    uint32_t slot = 0;   // the tween's slot, so that finishing needs no look-up
    bool hot : 1 = false;
    bool backward : 1 = false;     // a backward yoyo loop: the ease runs mirrored in time
    bool independent : 1 = false;  // advances with unscaled time
    bool lastLoop : 1 = false;     // the end of the loop under way finishes the tween
    bool autoKill : 1 = false;     // finishing frees it, so the pass leaves its record as it is
    // A vector, a colour or a target's property: start and end stay in the record (start and change
    // here are unused), and a target is checked alive before each write.
    bool wide : 1 = false;
    bool onTarget : 1 = false;  // writes a target's property, not through a setter
    UpdateType updateType = UpdateType::Normal;
    Ease ease = Ease::OutQuad;
};

}  // namespace engine
