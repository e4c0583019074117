#include "src/autoplay/LevelPlan.h"

namespace autoplay {

const LevelPlan* FindLevelPlan(int level) {
    switch (level) {
        case 0:
            return &Level0Plan();
        default:
            return nullptr;
    }
}

}  // namespace autoplay
