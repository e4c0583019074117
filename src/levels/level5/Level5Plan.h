#pragma once

namespace autoplay {

struct LevelPlan;

// What the built-in player knows of the can house: its sessions and the paint gun it sweeps over the can.
const LevelPlan& Level5Plan();

}  // namespace autoplay
