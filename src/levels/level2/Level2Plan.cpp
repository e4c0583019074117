// The windmill: its option lists, drags and Next button need nothing more yet.
#include "src/levels/level2/Level2Plan.h"

#include "src/autoplay/LevelPlan.h"

namespace autoplay {

const LevelPlan& Level2Plan() {
    static const LevelPlan plan{{"propeller", "window", "door", "the end"}, nullptr};
    return plan;
}

}  // namespace autoplay
