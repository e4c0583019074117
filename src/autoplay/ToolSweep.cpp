/*
 * Turns a surface to be painted or scraped into one finger stroke. SprayPaint decides whether the
 * paint session wants a stroke now and passes its gun, spray point and surface to SweepTool. That
 * checks that a press reaches the tool, works out the rows and gives the finger a sweep over the
 * surface's screen area.
 */
#include "src/autoplay/ToolSweep.h"

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScratchSurface.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/autoplay/AutoplayStroke.h"
#include "src/gameplay/PaintSession.h"

namespace autoplay {

namespace {

// Seconds of one sweep over the whole surface.
constexpr float kSweepSeconds = 4;
// Rows overlap a little, so that the brush's round ends leave no stripes.
constexpr float kRowsPerBrush = 1.25f;

// The screen rect of a surface, moved by offset pixels.
engine::Rect ScreenArea(const engine::ScratchSurface& surface, glm::vec2 offset) {
    engine::GameObject* object = surface.GetGameObject();
    engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    // Without a canvas above the surface the area is empty and only the offset is left.
    engine::Rect area = canvas ? canvas->ScreenRect(object->GetRectTransform()) : engine::Rect{};
    area.x += offset.x;
    area.y += offset.y;
    return area;
}

}  // namespace

LevelMove SweepTool(engine::GameObject* tool, const engine::Transform* point, engine::ScratchSurface* surface,
                    MoveContext& c) {
    if (!tool || !surface || !Tappable(c.events, tool)) return LevelMove::Waiting;
    glm::vec2 grab = ScreenPointOf(tool);
    // The working point keeps its distance from the finger, so the finger's area is shifted by
    // grab - works. With the grab at (300, 200) and the point at (260, 240), the finger runs 40
    // right of and 40 above or below the surface, by the sign of y, and the point lands on it.
    glm::vec2 works = point ? ScreenPointOf(tool, point->Position()) : grab;
    float height = surface->GetGameObject()->GetRectTransform()->GetRect().height;
    // Rounded up so that a part row still counts: a height of 400 with a brush of 100 gives 5
    // rows.
    int rows = int(std::ceil(kRowsPerBrush * height / surface->BrushSize()));
    c.finger.Trace(AutoplayStroke::Sweep(ScreenArea(*surface, grab - works), rows).StartingAt(grab), kSweepSeconds);
    return LevelMove::Made;
}

LevelMove SprayPaint(PaintSession& paint, MoveContext& c) {
    if (!paint.GetGameObject()->ActiveInHierarchy() || paint.GetPhase() != PaintSession::Phase::Spraying)
        return LevelMove::None;
    c.step = "spray the home with the paint gun";
    if (!paint.GunReady() || !paint.w_paintGunTrans) return LevelMove::Waiting;
    // Asked for on each try, even if SweepTool then still waits; the picture is taken once per
    // name.
    if (c.picture) c.picture("spraying");
    return SweepTool(paint.w_paintGunTrans->GetGameObject(), paint.w_sprayPoint.Get(), paint.w_scratchManager.Get(), c);
}

}  // namespace autoplay
