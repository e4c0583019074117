// The can house: the paint gun is taken from where it rests and swept over the can. The paint list and
// the head, fin and tail lists and the Next button need nothing more than the player's own moves.
#include "src/levels/level5/Level5Plan.h"

#include <iterator>

#include "engine/scene/GameObject.h"
#include "src/autoplay/LevelPlan.h"
#include "src/autoplay/PaintMoves.h"
#include "src/gameplay/PaintSession.h"
#include "src/levels/level5/Lv5_Gameplay.h"
#include "src/levels/level5/Lv5_LevelManager.h"

namespace autoplay {

namespace {

LevelMove CanMove(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level5::Lv5_LevelManager*>(&level);
    Level5::Lv5_Gameplay* script = manager ? manager->lv5.Get() : nullptr;
    if (!script) return LevelMove::None;
    PaintSession* paint = script->session1.Get();
    if (paint && paint->GetGameObject()->ActiveInHierarchy() && paint->GetPhase() == PaintSession::Phase::Spraying)
        return SprayPaint(*paint, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level5Plan() {
    static const LevelPlan plan{{"paint", "head", "fin", "tail"},
                                CanMove,
                                {std::begin(Level5::Lv5_Gameplay::kPlayOrder), std::end(Level5::Lv5_Gameplay::kPlayOrder)}};
    return plan;
}

}  // namespace autoplay
