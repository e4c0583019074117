// The can house: the chisel is taken and struck leftwards across one obstacle after another, back and
// forth so that each gets its two hits (moving right it strikes nothing); the paint gun is taken from
// where it rests and swept over the can; the can is held while the welder cuts each opening; the
// screwdriver is held on each screw of a window's or the door's hinge. The option lists and the Next
// button need nothing more than the player's own moves.
#include "src/levels/level5/Level5Plan.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/autoplay/ToolSweep.h"
#include "src/gameplay/PaintSession.h"
#include "src/levels/level5/Lv5_Gameplay.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_ChiselController.h"
#include "src/levels/level5/Lv5_LevelManager.h"
#include "src/levels/level5/Lv5_ObstacleController.h"
#include "src/levels/level5/Lv5_OpeningSession.h"
#include "src/levels/level5/Lv5_Session0.h"
#include "src/levels/level5/Lv5_Session2.h"

namespace autoplay {

namespace {

// Screen pixels a stroke across an obstacle starts right of it and ends left of it.
constexpr float kStrokeReach = 90;
constexpr float kStrokeSeconds = 1.6f;

LevelMove Chisel(Level5::Lv5_Session0& session, MoveContext& c) {
    Level5::Lv5_ChiselController* chisel = session.chiselTrans.Get();
    c.step = "strike the obstacles with the chisel";
    if (!chisel || !chisel->Ready() || !Tappable(c.events, chisel->GetGameObject())) return LevelMove::Waiting;
    const auto& obstacles = session.Obstacles();
    auto next = std::find_if(obstacles.begin(), obstacles.end(), [](const Level5::Lv5_ObstacleController* obstacle) {
        return !obstacle->Removed();
    });
    if (next == obstacles.end()) return LevelMove::Waiting;
    c.step = "strike " + (*next)->GetGameObject()->Name() + " with the chisel";
    glm::vec2 grab = ScreenPointOf(chisel->GetGameObject());
    // The finger holds the chisel's middle; its striking box sits off it.
    glm::vec3 strikes = chisel->itemCollider ? chisel->GetTransform()->TransformPoint(glm::vec3(chisel->itemCollider->Offset(), 0))
                                             : chisel->GetTransform()->Position();
    glm::vec2 aim = ScreenPointOf((*next)->GetGameObject()) + grab - ScreenPointOf(chisel->GetGameObject(), strikes);
    glm::vec2 right = aim + glm::vec2(kStrokeReach, 0);
    glm::vec2 left = aim - glm::vec2(kStrokeReach, 0);
    c.finger.Path({grab, right, left, right, left}, kStrokeSeconds);
    return LevelMove::Made;
}

// Longest hold the player keeps on the can for one opening.
constexpr float kHoldSeconds = 8;

// Holds the can while the welder cuts; the second opening is let go half-way once, for its picture.
LevelMove Weld(Level5::Lv5_Session2& session, MoveContext& c) {
    int k = session.Current();
    c.step = "hold the can while the welder cuts opening " + std::to_string(k + 1);
    if (!session.Ready() || session.Cutting() || !session.touchAreaTrigger) return LevelMove::Waiting;
    bool halfWay = k == 1 && session.StepsDone(k) == 0;
    if (k == 1 && session.StepsDone(k) > 0 && c.picture) c.picture("welding");
    Level5::Lv5_CanHouse* can = session.gameplay ? session.gameplay->canHouse.Get() : nullptr;
    glm::vec2 at = ScreenPointOf(can ? can->GetGameObject() : session.touchAreaTrigger->GetGameObject());
    c.finger.Hold(
        at,
        [&session, k, halfWay] {
            return session.Current() != k || (halfWay && session.StepsDone(k) >= Level5::Lv5_Session2::kTotalPoint / 2);
        },
        kHoldSeconds);
    return LevelMove::Made;
}

// Longest hold on the screwdriver before the finger lets go and tries again.
constexpr float kScrewHoldSeconds = 8;

// Holds the close-up's screwdriver until the screw in turn is in.
LevelMove Screw(Level5::Lv5_OpeningSession& session, MoveContext& c) {
    int screw = session.ScrewsDone();
    c.step = "hold the screwdriver on screw " + std::to_string(screw + 1);
    engine::GameObject* area = session.screwDriverTrigger ? session.screwDriverTrigger->GetGameObject() : nullptr;
    if (!session.Holdable() || !Tappable(c.events, area)) return LevelMove::Waiting;
    if (c.picture) c.picture("screws");
    engine::Ref<Level5::Lv5_OpeningSession> watched = &session;
    c.finger.Hold(
        ScreenPointOf(area), [watched, screw] { return !watched || watched->ScrewsDone() > screw; },
        kScrewHoldSeconds);
    return LevelMove::Made;
}

bool Shown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

LevelMove CanMove(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level5::Lv5_LevelManager*>(&level);
    Level5::Lv5_Gameplay* script = manager ? manager->lv5.Get() : nullptr;
    if (!script) return LevelMove::None;
    Level5::Lv5_Session0* session0 = script->session0.Get();
    if (session0 && session0->session0 && session0->session0->ActiveInHierarchy() &&
        session0->RemovedCount() < session0->ToWin())
        return Chisel(*session0, c);
    Level5::Lv5_Session2* session2 = script->session2.Get();
    if (session2 && session2->session2 && session2->session2->ActiveInHierarchy() && session2->Current() < session2->Count())
        return Weld(*session2, c);
    for (Level5::Lv5_OpeningSession* opening : {script->session3.Get(), script->session4.Get(), script->session5.Get()})
        if (opening && Shown(opening->minigamePopUpTrans.Get()) && opening->ScrewsDone() < opening->ScrewCount())
            return Screw(*opening, c);
    PaintSession* paint = script->session1.Get();
    if (paint && paint->GetGameObject()->ActiveInHierarchy() && paint->GetPhase() == PaintSession::Phase::Spraying)
        return SprayPaint(*paint, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level5Plan() {
    static const LevelPlan plan{{"chisel", "paint", "cut", "window", "door", "window", "head", "fin", "tail"},
                                CanMove,
                                {std::begin(Level5::Lv5_Gameplay::kPlayOrder), std::end(Level5::Lv5_Gameplay::kPlayOrder)}};
    return plan;
}

}  // namespace autoplay
