// The ice house: the cones are dragged into the bucket, the trowel tapped to scoop and dragged onto a
// brick without cream. The bricks, the styles, the stirring and Next need nothing more.
#include "src/levels/level3/Level3Plan.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_LevelManager.h"
#include "src/levels/level3/Lv3_Session1.h"

namespace autoplay {

namespace {

constexpr float kDragSeconds = 0.6f;
constexpr float kLookSeconds = 0.3f;

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

const engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? component->GetGameObject() : nullptr;
}

// Drags object from its centre to the world point to.
LevelMove DragTo(const engine::GameObject* object, glm::vec3 to, MoveContext& c) {
    c.finger.Rest(kLookSeconds);
    c.finger.Drag(ScreenPointOf(object), ScreenPointOf(object, to), kDragSeconds);
    return LevelMove::Made;
}

LevelMove Cream(const Level3::Lv3_Session1& cream, MoveContext& c) {
    const engine::GameObject* cone = ObjectOf(cream.m_ice_creamCone.Get());
    if (Shown(cone) && cream.ConeTouchable() && Tappable(c.events, cone)) {
        c.step = "drag the cone into the bucket";
        return DragTo(cone, cream.m_bucketDetect->Position(), c);
    }
    const engine::GameObject* trowel = ObjectOf(cream.w_shovel.Get());
    if (!Shown(trowel) || !cream.TrowelTouchable() || !Tappable(c.events, trowel)) return LevelMove::None;
    using State = Level3::Lv3_Session1::ShovelState;
    if (cream.TrowelState() == State::Down) {
        c.step = "tap the trowel to scoop cream";
        c.finger.Rest(kLookSeconds);
        c.finger.Tap(ScreenPointOf(trowel));
        return LevelMove::Made;
    }
    if (cream.TrowelState() != State::Drag) return LevelMove::Waiting;
    std::vector<int> bare;
    for (int i = 0; i < Level3::Lv3_Session1::kBricks; ++i)
        if (!cream.HasCream(i)) bare.push_back(i);
    if (bare.empty() || !cream.dashline) return LevelMove::Waiting;
    int brick = bare[c.random() % bare.size()];
    c.step = "spread cream on brick " + std::to_string(brick + 1);
    return DragTo(trowel, cream.dashline->GetChild(brick)->Position(), c);
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level3::Lv3_LevelManager*>(&level);
    Level3::Lv3_Gameplay* script = manager ? manager->lv3.Get() : nullptr;
    if (!script) return LevelMove::None;
    if (const Level3::Lv3_Session1* cream = script->session1.Get(); cream && Shown(ObjectOf(cream)))
        return Cream(*cream, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level3Plan() {
    static const LevelPlan plan{{"bricks", "cream", "door", "chair"}, Move};
    return plan;
}

}  // namespace autoplay
