#pragma once

#include "src/autoplay/LevelPlan.h"

class PaintSession;

namespace engine {
class GameObject;
class ScratchSurface;
class Transform;
}  // namespace engine

namespace autoplay {

// Takes the tool where it rests and sweeps its working point (a blade, a spray) over the surface in
// rows a little closer than the surface's brush, aimed so that the point, not the finger, covers it.
LevelMove SweepTool(engine::GameObject* tool, const engine::Transform* point, engine::ScratchSurface* surface,
                    MoveContext& c);
// A paint session's spraying, with a picture of it: the gun swept over the home whenever it rests
// ready. None while the session is not spraying (its paint list is played as any list).
LevelMove SprayPaint(PaintSession& paint, MoveContext& c);

}  // namespace autoplay
