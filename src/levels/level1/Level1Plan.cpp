// The watermelon home: each leaf is pulled away from its stalk until it tears
// off, the knife drawn down the line in two strokes, each
// scoop carried from the halves to the cart, the screw held, the hammer tapped until every nail of the ladder is in.
// Its option lists and Next button need nothing more.
#include "src/levels/level1/Level1Plan.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Leaf.h"
#include "src/levels/level1/Lv1_LevelManager.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "src/levels/level1/Lv1_Session2.h"
#include "src/levels/level1/Lv1_Session5.h"
#include "src/levels/level1/Lv1_Session8.h"

namespace autoplay {

// The level's own moves, apart from every other level's.
namespace level1 {
namespace {

// How far beyond the tearing stretch the finger pulls, world units.
constexpr float kPullMargin = 0.8f;
// Where each knife stroke starts above the line's middle, and how long it is,
// world units.
constexpr float kCutFromTop = 2.6f;
constexpr float kCutStroke = 4.2f;
// Longest hold on the screw before the finger lets go and tries again.
constexpr float kHoldLimitSeconds = 8;

bool Shown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

// A leaf is pulled from its middle straight away from its stalk.
LevelMove Leaves(Level1::Lv1_Session0& session, MoveContext& c) {
    c.step = "tear off a leaf (" + std::to_string(session.LeafNumber()) + " left)";
    for (int i = 0; i < session.session0->ChildCount(); ++i) {
        auto* leaf = session.session0->GetChild(i)->GetGameObject()->GetComponent<Level1::Lv1_Leaf>();
        if (!leaf || !leaf->image || leaf->CurrentState() != Level1::Lv1_Leaf::State::Normal) continue;
        engine::GameObject* picture = leaf->image->GetGameObject();
        if (!Tappable(c.events, picture)) continue;
        glm::vec2 from = ScreenPointOf(picture);
        glm::vec2 stalk = ScreenPointOf(picture, picture->GetTransform()->Position());
        glm::vec2 away = from - stalk;
        if (glm::length(away) < 1) away = {0, -1};
        glm::vec2 perUnit = ScreenPointOf(picture, picture->GetTransform()->Position() + glm::vec3(1, 0, 0)) - stalk;
        float pull = (Level1::Lv1_Leaf::maxR + kPullMargin) * glm::length(perUnit);
        c.finger.Drag(from, from + glm::normalize(away) * pull, 0.6f);
        c.finger.Rest(0.2f);
        return LevelMove::Made;
    }
    return LevelMove::Waiting;
}

// The knife goes down the line in strokes a little longer than half of it, from
// near its top each time.
LevelMove Cut(Level1::Lv1_Session1& session, MoveContext& c) {
    c.step = "cut down the line (" + std::to_string(int(session.Traced() * 100)) + " % traced)";
    engine::GameObject* area = session.line ? session.line->GetGameObject() : nullptr;
    if (session.IsCompleteCut() || !Tappable(c.events, area)) return LevelMove::Waiting;
    glm::vec3 top = area->GetTransform()->Position() + glm::vec3(0, kCutFromTop, 0);
    glm::vec3 bottom = top - glm::vec3(0, kCutStroke, 0);
    c.finger.Drag(ScreenPointOf(area, top), ScreenPointOf(area, bottom), 0.8f);
    c.finger.Rest(0.3f);
    return LevelMove::Made;
}

// The shovel is tapped at its dig spot, then its scoop dragged onto the cart
// once the cart waits at its stop.
LevelMove Scoop(Level1::Lv1_Session2& session, MoveContext& c) {
    using State = Level1::Lv1_Session2::ShovelState;
    c.step = "scoop " + std::to_string(session.CurrentStep() + 1) + " into the cart";
    ShovelControl* shovel = session.shovelControl.Get();
    TrolleyCartControl* cart = session.trolleyCartControl.Get();
    engine::GameObject* grip = shovel && shovel->eventTrigger ? shovel->eventTrigger->GetGameObject() : nullptr;
    if (!cart || !Tappable(c.events, grip)) return LevelMove::Waiting;
    glm::vec2 from = ScreenPointOf(grip);
    if (session.State() == State::Down) {
        c.finger.Tap(from);
        c.finger.Rest(0.2f);
        return LevelMove::Made;
    }
    if (session.State() != State::Drag || !session.CartReady() || !cart->GetCurrentPos()) return LevelMove::Waiting;
    glm::vec3 shift = cart->GetCurrentPos()->Position() - shovel->GetTransform()->Position();
    c.finger.Drag(from, ScreenPointOf(grip, grip->GetTransform()->Position() + shift), 0.8f);
    c.finger.Rest(0.3f);
    return LevelMove::Made;
}

// The finger holds the screw until it is in.
LevelMove Screw(Level1::Lv1_Session5& session, MoveContext& c) {
    c.step = "hold the screw until it is in";
    engine::GameObject* area = session.eventTrigger ? session.eventTrigger->GetGameObject() : nullptr;
    if (!session.Holdable() || !Tappable(c.events, area)) return LevelMove::Waiting;
    engine::Ref<Level1::Lv1_Session5> watched = &session;
    c.finger.Hold(
        ScreenPointOf(area), [watched] { return !watched || watched->Done(); }, kHoldLimitSeconds);
    return LevelMove::Made;
}

// The hammer is tapped whenever it waits over a nail.
LevelMove Ladder(Level1::Lv1_Session8& session, MoveContext& c) {
    c.step = "hammer nail " + std::to_string(session.CurrentPos() + 1) + " into the ladder";
    engine::GameObject* area = session.eventTrigger ? session.eventTrigger->GetGameObject() : nullptr;
    bool swinging = session.hammerControl && session.hammerControl->IsDoing();
    if (!session.Clickable() || swinging || !Tappable(c.events, area)) return LevelMove::Waiting;
    c.finger.Tap(ScreenPointOf(area));
    c.finger.Rest(0.1f);
    return LevelMove::Made;
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level1::Lv1_LevelManager*>(&level);
    Level1::Lv1_Gameplay* script = manager ? manager->lv1.Get() : nullptr;
    if (!script) return LevelMove::None;
    if (Level1::Lv1_Session0* leaves = script->session0.Get(); Shown(leaves) && leaves->LeafNumber() > 0)
        return Leaves(*leaves, c);
    if (Level1::Lv1_Session1* cut = script->session1.Get(); Shown(cut)) return Cut(*cut, c);
    if (Level1::Lv1_Session2* scoops = script->session2.Get(); Shown(scoops)) return Scoop(*scoops, c);
    if (Level1::Lv1_Session5* screw = script->session5.Get(); Shown(screw) && !screw->Done()) return Screw(*screw, c);
    if (Level1::Lv1_Session8* ladder = script->session8.Get();
        Shown(ladder) && ladder->frameBg && ladder->frameBg->GetGameObject()->ActiveInHierarchy())
        return Ladder(*ladder, c);
    return LevelMove::None;
}

}  // namespace
}  // namespace level1

const LevelPlan& Level1Plan() {
    static const LevelPlan plan{{"leaves", "cut", "scoops", "woods", "umbrella", "screw", "chair", "slide", "ladder"},
                                level1::Move,
                                {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    return plan;
}

}  // namespace autoplay
