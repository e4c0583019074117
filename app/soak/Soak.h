#pragma once

#include <cstdint>

namespace engine {
class Runtime;
}

// The soak: the built-in player plays every level it knows, in turn, rounds times in one process.
// Back at the menu after each round it notes the live engine objects, the resident memory and the
// size of the data folder, and prints them. It fails (non-zero) when a level cannot be played to its
// end, or when the last round leaves more live objects or (beyond allocator noise) more memory than
// the first round after the warm-up, or a data folder past its bound.
int RunSoak(engine::Runtime& runtime, int rounds, uint32_t seed);
