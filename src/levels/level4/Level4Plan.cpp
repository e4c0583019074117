// The egg house: its shell pieces, sticker, door and bottom lists and its Next button need nothing
// more than the player's drops.
#include "src/levels/level4/Level4Plan.h"

#include "src/autoplay/LevelPlan.h"

namespace autoplay {

namespace {

LevelMove Move(LevelGameplayBase&, MoveContext&) { return LevelMove::None; }

}  // namespace

const LevelPlan& Level4Plan() {
    static const LevelPlan plan{{"shell", "door 0", "door 1", "door 2", "bottom"}, Move};
    return plan;
}

}  // namespace autoplay
