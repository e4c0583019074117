#pragma once

#include <cstdint>

namespace engine {

// How a tween with several loops plays them: each from the start, every other one backwards, or
// each one continuing from where the last ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which pass of the frame advances a tween: after Update (scaled by default), after LateUpdate,
// or in each fixed step.
enum class UpdateType : uint8_t { Normal, Late, Fixed };

// How a rotation tween reaches its end angles (Euler degrees).
enum class RotateMode : uint8_t {
    Fast,           // shortest way, each axis turns at most 180 degrees
    FastBeyond360,  // the full difference, so 0 to 720 turns twice
    WorldAxisAdd,   // the given angles are added about the world axes
    LocalAxisAdd,   // the given angles are added about the object's own axes
};

}  // namespace engine
