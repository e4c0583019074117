#pragma once

#include <string>

namespace engine {
class Runtime;
}  // namespace engine

// Pictures of the grown-ups' corner on the home screen: the parental gate the long press opens
// (DIR/grown-ups-gate.png) and the panel behind it (DIR/grown-ups-panel.png). Returns 0 when both were
// written, 1 otherwise (with a log line naming the step).
int RunCornerShots(engine::Runtime& runtime, const std::string& dir);
