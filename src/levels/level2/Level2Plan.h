#pragma once

namespace autoplay {

struct LevelPlan;

// What the built-in player knows of the windmill: its sessions and the moves only it has.
const LevelPlan& Level2Plan();

}  // namespace autoplay
