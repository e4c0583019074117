#pragma once

namespace AnimationSheet {

// How a sheet animation goes on after its last frame.
enum class LoopType {
    // Starts again at the first frame.
    Restart = 0,
    // Runs back to the first frame, then forward again; each end frame shows twice in a row.
    Yoyo = 1,
};

}  // namespace AnimationSheet
