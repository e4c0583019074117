#pragma once

namespace autoplay {

struct LevelPlan;

// What the built-in player knows of the watermelon home: its sessions and the
// moves of its own games (leaves, knife, shovel, parts, screw, hammer).
const LevelPlan& Level1Plan();

}  // namespace autoplay
