#pragma once

#include "src/autoplay/LevelPlan.h"

class PaintSession;

namespace engine {
class GameObject;
class ScratchSurface;
class Transform;
}  // namespace engine

namespace autoplay {

// Takes the tool where it rests and sweeps its working point (point, or where it is taken when null)
// over the surface in rows a brush apart.
LevelMove SweepTool(engine::GameObject* tool, const engine::Transform* point, engine::ScratchSurface* surface,
                    MoveContext& c);

// Sprays the home with the paint session's gun once the gun is ready.
LevelMove SprayPaint(PaintSession& paint, MoveContext& c);

}  // namespace autoplay
