// The windmill: the valve is held until the milk has drained, the brush swept over the body until
// it is painted, the hammer tapped until every nail of a fence is in. Its option lists, drags and Next
// button need nothing more.
#include "src/levels/level2/Level2Plan.h"

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_LevelManager.h"
#include "src/levels/level2/Lv2_Session0.h"
#include "src/levels/level2/Lv2_Session2.h"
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

// Rows of the brush's tip over the body, and the seconds one sweep takes.
constexpr int kPaintRows = 9;
constexpr float kSweepSeconds = 3;

// Takes the brush by its handle and sweeps its tip over the body in rows, top to bottom, starting on
// the right, where the brush rests.
LevelMove Paint(Level2::Lv2_Session2& brush, MoveContext& c) {
    c.step = "paint the body with the brush";
    engine::GameObject* handle = brush.paintBrushImage->GetGameObject();
    if (!Tappable(c.events, handle)) return LevelMove::Waiting;
    glm::vec2 held = ScreenPointOf(handle);
    glm::vec2 offset = held - ScreenPointOf(handle, brush.paintBrushPoint->Position());
    std::array<glm::vec3, 4> corners = brush.paintedBody->GetGameObject()->GetRectTransform()->WorldCorners();
    glm::vec2 low = ScreenPointOf(handle, corners[0]);
    glm::vec2 high = ScreenPointOf(handle, corners[2]);
    std::vector<glm::vec2> path{held};
    for (int row = 0; row < kPaintRows; ++row) {
        float y = high.y + (low.y - high.y) * (float(row) + 0.5f) / float(kPaintRows);
        // From the side nearest the brush's rest, so it paints at once.
        glm::vec2 from{row % 2 ? low.x : high.x, y};
        glm::vec2 to{row % 2 ? high.x : low.x, y};
        path.push_back(from + offset);
        path.push_back(to + offset);
    }
    c.finger.Path(std::move(path), kSweepSeconds);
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
    if (Level2::Lv2_Session2* brush = script->session2.Get(); brush && brush->Painting()) return Paint(*brush, c);
    if (Level2::Lv2_Session7* fences = script->session7.Get();
        fences && Shown(fences->frameBg.Get()) && fences->Clickable())
        return Nail(*fences, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level2Plan() {
    static const LevelPlan plan{{"milk", "colour", "painting", "straw roof", "propeller", "window", "door", "fences"},
                                Move,
                                {0, 1, 2, 3, 4, 5, 6, 7}};
    return plan;
}

}  // namespace autoplay
