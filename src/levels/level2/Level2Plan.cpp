// The windmill: the valve is held until the milk has drained, the hammer tapped until every nail of a
// fence is in. Its option lists, drags and Next button need nothing more.
#include "src/levels/level2/Level2Plan.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_LevelManager.h"
#include "src/levels/level2/Lv2_Session0.h"
#include "src/levels/level2/Lv2_Session7.h"

namespace autoplay {

namespace {

// Longest hold on the valve before the finger lets go and tries again.
constexpr float kHoldLimitSeconds = 4;

bool Shown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

LevelMove Valve(Level2::Lv2_Session0& milk, MoveContext& c) {
    c.step = "hold the valve until the milk has drained";
    engine::GameObject* area = milk.miniGame->GetGameObject();
    if (!Tappable(c.events, area)) return LevelMove::Waiting;
    engine::Ref<Level2::Lv2_Session0> watched = &milk;
    c.finger.Hold(
        ScreenPointOf(area), [watched] { return !watched || !watched->Holdable(); }, kHoldLimitSeconds);
    return LevelMove::Made;
}

LevelMove Nail(Level2::Lv2_Session7& fences, MoveContext& c) {
    c.step = "hammer the nails of fence " + std::to_string(fences.CurrentFence() + 1);
    engine::GameObject* area = fences.frameBg->GetGameObject();
    bool swinging = fences.hammerControl && fences.hammerControl->IsDoing();
    if (!fences.Clickable() || swinging || !Tappable(c.events, area)) return LevelMove::Waiting;
    c.finger.Tap(ScreenPointOf(area));
    c.finger.Rest(0.1f);
    return LevelMove::Made;
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level2::Lv2_LevelManager*>(&level);
    Level2::Lv2_Gameplay* script = manager ? manager->lv2.Get() : nullptr;
    if (!script) return LevelMove::None;
    if (Level2::Lv2_Session0* milk = script->session0.Get(); milk && Shown(milk->miniGame.Get()) && milk->Holdable())
        return Valve(*milk, c);
    if (Level2::Lv2_Session7* fences = script->session7.Get();
        fences && Shown(fences->frameBg.Get()) && fences->Clickable())
        return Nail(*fences, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level2Plan() {
    static const LevelPlan plan{{"milk", "colour", "straw roof", "propeller", "window", "door", "fences"}, Move};
    return plan;
}

}  // namespace autoplay
