#pragma once

namespace autoplay {

struct LevelPlan;

// What the built-in player knows of the egg house: its sessions and the tools it rubs over the egg.
const LevelPlan& Level4Plan();

}  // namespace autoplay
