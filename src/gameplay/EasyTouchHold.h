#pragma once

// Easy touch for the hold tools (the grown-ups' switch, shared by every level): a tap sets a held tool
// going and it goes on by itself until it is done, so a finger let go while the tool works does not stop it.
namespace EasyTouchHold {

// Whether a finger let go from a tool at work pauses it: true unless easy touch is on.
bool ReleasePauses();

}  // namespace EasyTouchHold
