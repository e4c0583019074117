#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

// Pictures of every level the built-in player knows (the level table), played one after another from
// where the game is (the first scene, loaded by the caller) and each back to the menu: the home screen,
// the menu before, the preview, every session a little into its first move, the photo and the menu
// after. Each is written as DIR/<milestone>.png; a level's own ones are prefixed "levelN-", and so are
// the game's (home, menu) after the first level's run. Test ads do not fill meanwhile, so the pictures
// show the game alone. Returns 0 when every level was played and every picture written, 1 otherwise
// (with a log line naming the step).
int RunAutoplayShots(engine::Runtime& runtime, const std::string& dir, uint32_t seed);
