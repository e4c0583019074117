#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

// Pictures of a level played by the built-in player from the first scene: the home screen, the menu
// before, the preview, every session a little into its first move, the photo and the menu after.
// Each is written as DIR/<milestone>.png (the level's own ones prefixed "levelN-"). Test ads do not
// fill meanwhile, so the pictures show the game alone. Returns 0 when the level was played and every
// picture written, 1 otherwise (with a log line naming the step).
int RunAutoplayShots(engine::Runtime& runtime, const std::string& dir, int level, uint32_t seed);
