// The egg house: the paint gun is taken from where it rests and swept over the egg in rows a brush
// apart, aimed so that its spray, not the finger, covers the egg. Its shell pieces, its sticker, door
// and bottom lists and its Next button need nothing more than the player's drops.
#include "src/levels/level4/Level4Plan.h"

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/AutoplayStroke.h"
#include "src/autoplay/LevelPlan.h"
#include "src/gameplay/PaintSession.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_LevelManager.h"

namespace autoplay {

namespace {

// Seconds of one sweep over the whole egg.
constexpr float kSweepSeconds = 4;
// Rows overlap a little, so that the spray's round ends leave no stripes.
constexpr float kRowsPerBrush = 1.25f;

bool Shown(const engine::Component* component) { return component && component->GetGameObject()->ActiveInHierarchy(); }

// The screen rect of a surface, moved by offset pixels.
engine::Rect ScreenArea(const engine::ScratchSurface& surface, glm::vec2 offset) {
    engine::GameObject* object = surface.GetGameObject();
    engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    engine::Rect area = canvas ? canvas->ScreenRect(object->GetRectTransform()) : engine::Rect{};
    area.x += offset.x;
    area.y += offset.y;
    return area;
}

LevelMove Spray(PaintSession& paint, MoveContext& c) {
    c.step = "spray the egg with the paint gun";
    engine::ScratchSurface* layer = paint.w_scratchManager.Get();
    engine::GameObject* gun = paint.w_paintGunTrans ? paint.w_paintGunTrans->GetGameObject() : nullptr;
    if (!paint.GunReady() || !layer || !gun || !Tappable(c.events, gun)) return LevelMove::Waiting;
    glm::vec2 grab = ScreenPointOf(gun);
    glm::vec2 spray = paint.w_sprayPoint ? ScreenPointOf(gun, paint.w_sprayPoint->Position()) : grab;
    float height = layer->GetGameObject()->GetRectTransform()->GetRect().height;
    int rows = int(std::ceil(kRowsPerBrush * height / layer->BrushSize()));
    c.finger.Trace(AutoplayStroke::Sweep(ScreenArea(*layer, grab - spray), rows).StartingAt(grab), kSweepSeconds);
    return LevelMove::Made;
}

LevelMove Move(LevelGameplayBase& level, MoveContext& c) {
    auto* manager = dynamic_cast<Level4::Lv4_LevelManager*>(&level);
    Level4::Lv4_Gameplay* script = manager ? manager->lv4.Get() : nullptr;
    if (!script) return LevelMove::None;
    PaintSession* paint = script->session2.Get();
    if (Shown(paint) && paint->GetPhase() == PaintSession::Phase::Spraying) return Spray(*paint, c);
    return LevelMove::None;
}

}  // namespace

const LevelPlan& Level4Plan() {
    static const LevelPlan plan{{"shell", "paint", "stickers", "door 0", "door 1", "door 2", "bottom"}, Move};
    return plan;
}

}  // namespace autoplay
