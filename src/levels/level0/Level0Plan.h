#pragma once

namespace autoplay {

struct LevelPlan;

// What the built-in player knows of the house with a garden: its sessions, the
// wrench's holds and the hammer's taps.
const LevelPlan& Level0Plan();

}  // namespace autoplay
