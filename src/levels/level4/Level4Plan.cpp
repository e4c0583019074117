// The egg house: the plastering shovel is tapped to scoop cement, and it and the paint gun are taken
// from where they rest and swept over their part of the egg (ToolSweep). The shell pieces, the water
// bucket, the stirring, the sticker, door and bottom lists and the Next button need nothing more than
// the player's own moves.
#include "src/levels/level4/Level4Plan.h"

#include <iterator>
#include <string>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/autoplay/ToolSweep.h"
#include "src/gameplay/PaintSession.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_LevelManager.h"
#include "src/levels/level4/Lv4_Session1.h"

namespace autoplay {

namespace {

// Seconds the player looks after a tap.
constexpr float kEggLookSeconds = 0.3f;

bool EggShown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

LevelMove EggPlaster(Level4::Lv4_Session1& cement, MoveContext& c) {
    int part = cement.CurrentOrder();
    c.step = "plaster part " + std::to_string(part + 1) + " of the egg";
    engine::GameObject* shovel = cement.w_shovelTrans ? cement.w_shovelTrans->GetGameObject() : nullptr;
    if (!cement.ShovelReady() || !shovel) return LevelMove::Waiting;
    using State = Level4::Lv4_Session1::ShovelState;
    if (cement.State() == State::Drag) {
        if (c.picture) c.picture("plastering");
        return SweepTool(shovel, cement.w_shovelTip.Get(), cement.Surface(part), c);
    }
    if (cement.State() != State::Down || !Tappable(c.events, shovel)) return LevelMove::Waiting;
    c.step = "tap the plastering shovel to scoop cement";
    c.finger.Tap(ScreenPointOf(shovel));
    c.finger.Rest(kEggLookSeconds);
    return LevelMove::Made;
}

LevelMove EggMove(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level4::Lv4_LevelManager*>(&level);
    Level4::Lv4_Gameplay* script = manager ? manager->lv4.Get() : nullptr;
    if (!script) return LevelMove::None;
    Level4::Lv4_Session1* cement = script->session1.Get();
    if (EggShown(cement) && cement->Plastering()) return EggPlaster(*cement, c);
    PaintSession* paint = script->session2.Get();
    return paint ? SprayPaint(*paint, c) : LevelMove::None;
}

}  // namespace

const LevelPlan& Level4Plan() {
    static const LevelPlan plan{{"shell", "cement", "paint", "stickers", "door 0", "door 1", "door 2", "bottom"},
                                EggMove,
                                {std::begin(Level4::Lv4_Gameplay::kPlayOrder), std::end(Level4::Lv4_Gameplay::kPlayOrder)}};
    return plan;
}

}  // namespace autoplay
