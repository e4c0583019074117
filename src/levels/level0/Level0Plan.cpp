// The house with a garden: the wrench is held on each screw of the door until
// it is in, the hammer tapped until every nail of the window is in. Its option
// lists and Next button need nothing more.
#include "src/levels/level0/Level0Plan.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_LevelManager.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"

namespace autoplay {

namespace {

// Longest hold on one screw before the finger lets go and tries again.
constexpr float kHoldLimitSeconds = 8;

bool Shown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

// The area of a close-up that takes the presses, when a press at its centre
// reaches it.
engine::GameObject* PressArea(const engine::Ref<engine::EventTrigger>& trigger, MoveContext& c) {
    engine::GameObject* area = trigger ? trigger->GetGameObject() : nullptr;
    return Tappable(c.events, area) ? area : nullptr;
}

LevelMove Screw(Level0::Lv0_Minigame0& door, MoveContext& c) {
    int screw = door.CurrentPos();
    c.step = "drive screw " + std::to_string(screw + 1) + " in with the wrench";
    engine::GameObject* area = PressArea(door.eventTrigger, c);
    if (!door.Holdable() || !area) return LevelMove::Waiting;
    engine::Ref<Level0::Lv0_Minigame0> watched = &door;
    c.finger.Hold(
        ScreenPointOf(area), [watched, screw] { return !watched || watched->CurrentPos() > screw; }, kHoldLimitSeconds);
    return LevelMove::Made;
}

LevelMove Nail(Level0::Lv0_Minigame1& window, MoveContext& c) {
    c.step = "hammer nail " + std::to_string(window.CurrentPos() + 1) + " in";
    engine::GameObject* area = PressArea(window.eventTrigger, c);
    bool swinging = window.hammerControl && window.hammerControl->IsDoing();
    if (!window.Clickable() || swinging || !area) return LevelMove::Waiting;
    c.finger.Tap(ScreenPointOf(area));
    c.finger.Rest(0.1f);
    return LevelMove::Made;
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level0::Lv0_LevelManager*>(&level);
    Level0::Lv0_Gameplay* script = manager ? manager->lv0.Get() : nullptr;
    Level0::Lv0_MinigameDialog* dialog = script ? script->dialogMiniGames.Get() : nullptr;
    if (!dialog) return LevelMove::None;
    if (Level0::Lv0_Minigame0* door = dialog->minigame0.Get(); Shown(door)) return Screw(*door, c);
    if (Level0::Lv0_Minigame1* window = dialog->minigame1.Get(); Shown(window)) return Nail(*window, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level0Plan() {
    static const LevelPlan plan{
        {"door style", "screws", "window style", "nails", "flowers", "mushrooms", "lights", "the end"}, Move, {}};
    return plan;
}

}  // namespace autoplay
