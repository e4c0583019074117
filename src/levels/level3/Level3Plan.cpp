// The ice house: the cones are dragged into the bucket, the trowel tapped to scoop and dragged onto a
// brick without cream, the hammer and the chisel tapped, the snow car's blade turned up about its
// pivot, and the saw taken round the circle. The bricks, the styles, the stirring and Next need
// nothing more.
#include "src/levels/level3/Level3Plan.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_LevelManager.h"
#include "src/levels/level3/Lv3_Session1.h"
#include "src/levels/level3/Lv3_Session2.h"
#include "src/levels/level3/Lv3_Session3.h"
#include "src/levels/level3/Lv3_Session6.h"
#include "src/levels/level3/Lv3_Session7.h"
#include "src/levels/level3/Lv3_SnowCar.h"

namespace autoplay {

namespace {

constexpr float kDragSeconds = 0.6f;
constexpr float kLookSeconds = 0.3f;
// Longest turn of the blade, seconds for the saw's round and how far past the circle's sides the
// finger goes so the saw surely turns there.
constexpr float kBladeSeconds = 1.2f;
constexpr float kSawSeconds = 4;
constexpr float kSawOvershoot = 1.3f;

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

// A tap on the area whenever the hammer is ready for it.
LevelMove Strike(const NailSequence& strikes, const HammerControl* hammer, const engine::EventTrigger* area,
                 const std::string& what, MoveContext& c) {
    c.step = "tap to strike " + what + " " + std::to_string(strikes.Current() + 1);
    const engine::GameObject* pad = ObjectOf(area);
    if (!strikes.Clickable() || (hammer && hammer->IsDoing()) || !Tappable(c.events, pad)) return LevelMove::Waiting;
    c.finger.Tap(ScreenPointOf(pad));
    c.finger.Rest(0.1f);
    return LevelMove::Made;
}

// The blade turned up about its pivot, from its middle.
LevelMove Blade(Level3::Lv3_SnowCar& car, MoveContext& c) {
    const engine::GameObject* blade = ObjectOf(car.bonnetTrans.Get());
    c.step = "turn the snow car's blade up";
    if (car.IsThrowDone() || !car.Interactable() || !Tappable(c.events, blade)) return LevelMove::Waiting;
    glm::vec2 pivot = ScreenPointOf(blade, blade->GetTransform()->Position());
    float turn = glm::radians(Level3::Lv3_SnowCar::kUp + 20 - car.BladeAngle());
    engine::Ref<Level3::Lv3_SnowCar> watched = &car;
    c.finger.Arc(pivot, ScreenPointOf(blade), turn, kBladeSeconds,
                 {0.1f, [watched] { return !watched || watched->IsThrowDone(); }});
    return LevelMove::Made;
}

// Round the circle as the saw is meant to go: left along the near half, right over the far half,
// back left to the start; only the finger's x counts.
LevelMove Saw(Level3::Lv3_Session7& hole, MoveContext& c) {
    const engine::GameObject* blade = ObjectOf(hole.sawImage.Get());
    c.step = "saw round the circle, quarter " + std::to_string(hole.Quarter() + 1);
    if (!hole.Sawable() || !Tappable(c.events, blade)) return LevelMove::Waiting;
    glm::vec2 press = ScreenPointOf(blade);
    glm::vec2 saw = ScreenPointOf(blade, hole.sawTrans->Position());
    glm::vec2 centre = ScreenPointOf(blade, hole.sawTrans->Parent()->Position());
    float radius = glm::length(ScreenPointOf(blade, hole.sawPos->GetChild(3)->Position()) - centre);
    glm::vec2 side(radius * kSawOvershoot, 0);
    std::vector<glm::vec2> points{press};
    auto through = [&](glm::vec2 at) { points.push_back(press + at - saw); };
    if (hole.IsLeft() && hole.Quarter() == 0) through(centre - side);
    if (hole.Quarter() <= 2) through(centre + side);
    through(centre + glm::vec2(-radius * 0.2f, radius));
    engine::Ref<Level3::Lv3_Session7> watched = &hole;
    c.finger.Path(std::move(points), kSawSeconds, {0.1f, [watched] { return !watched || watched->IsDone(); }});
    return LevelMove::Made;
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level3::Lv3_LevelManager*>(&level);
    Level3::Lv3_Gameplay* script = manager ? manager->lv3.Get() : nullptr;
    if (!script) return LevelMove::None;
    if (const Level3::Lv3_Session1* cream = script->session1.Get(); cream && Shown(ObjectOf(cream)))
        return Cream(*cream, c);
    if (const Level3::Lv3_Session2* hammer = script->session2.Get(); hammer && Shown(ObjectOf(hammer)))
        return Strike(hammer->Strikes(), hammer->hammer.Get(), hammer->eventTriggerArea.Get(), "brick", c);
    if (Level3::Lv3_Session3* snow = script->session3.Get(); snow && Shown(ObjectOf(snow)) && snow->car)
        return Blade(*snow->car, c);
    if (const Level3::Lv3_Session6* ice = script->session6.Get(); ice && Shown(ObjectOf(ice)))
        return Strike(ice->Strikes(), ice->hammerControl.Get(), ice->eventtrigerArea.Get(), "spot", c);
    if (Level3::Lv3_Session7* hole = script->session7.Get(); hole && Shown(ObjectOf(hole)) && !hole->IsDone())
        return Saw(*hole, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level3Plan() {
    // The second row of bricks is laid within the cream session: it starts no session of its own.
    static const LevelPlan plan{{"bricks", "cream", "hammer", "snow", "door", "statue", "ice", "hole", "chair"},
                                Move,
                                {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    return plan;
}

}  // namespace autoplay
