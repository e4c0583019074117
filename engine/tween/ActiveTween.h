#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/Easing.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// One entry of the manager's update list, kept in creation order; which tween it stands for sits in
// a parallel array, so sweeping reads 8 bytes per tween and this entry only for those that stay.
// Most running tweens are free numbers with nothing to do but write a value; while one is inside a
// loop its entry is hot: it carries all that a pass needs, so the frame walk reads this entry alone
// and never the record. Every other tween, and a hot one reaching the end of its loop, takes the
// full step. All but the hot flag means something only while hot.
struct ActiveTween {
    float elapsed = 0;      // seconds into the current loop; the record's copy is stale while hot
    float duration = 0;     // seconds per loop
    float invDuration = 0;  // 1 / duration
    float loopOffset = 0;   // incremental loops: the loops completed, added to the eased fraction
    float start = 0;        // the value at fraction 0
    float change = 0;       // end - start
    SmallFunction<void(const glm::vec4&)> setter;
    bool hot = false;
    bool backward = false;     // a backward yoyo loop: the ease runs mirrored in time
    bool independent = false;  // advances with unscaled time
    bool lastLoop = false;     // the end of the loop under way finishes the tween
    UpdateType updateType = UpdateType::Normal;
    Ease ease = Ease::OutQuad;
};

}  // namespace engine
