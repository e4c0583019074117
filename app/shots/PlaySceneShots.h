#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

// Screenshots of the play scene, with a small sample level in place of a real one: the intro with the
// think bubble, an open option list with the pointing hand, every added shot, and the victory photo.
// Each is written as DIR/<name>.png.

// One more picture taken while the sample level waits at its option list: stage places what is to be
// shown (for example a tool) in the open play scene; the picture follows half a second later, and
// unstage then takes it away again so the play goes on as before.
struct PlaySceneShot {
    std::string name;
    std::function<void(engine::Runtime&)> stage;
    std::function<void(engine::Runtime&)> unstage;
};

// Adds a shot to every later RunPlaySceneShots run, after the option-list picture.
void AddPlaySceneShot(PlaySceneShot shot);

// Plays the sample level on runtime (opened, headless or not) and writes the pictures into dir.
// Returns 0 when every picture was written, 1 otherwise (with a log line naming the step).
int RunPlaySceneShots(engine::Runtime& runtime, const std::string& dir);
