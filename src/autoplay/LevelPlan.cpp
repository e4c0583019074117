/*
 * Looks a level up in the level table and hands out a pointer to its plan, or null when either is
 * missing.
 */
#include "src/autoplay/LevelPlan.h"

#include "src/levels/Levels.h"

namespace autoplay {

const LevelPlan* FindLevelPlan(int level) {
    const levels::LevelEntry* entry = levels::Find(level);
    return entry && entry->plan ? &entry->plan() : nullptr;
}

}  // namespace autoplay
