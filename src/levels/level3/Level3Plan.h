#pragma once

namespace autoplay {
struct LevelPlan;

// What the built-in player knows of the ice house.
const LevelPlan& Level3Plan();

}  // namespace autoplay
