#pragma once

#include <span>

namespace autoplay {
struct LevelPlan;
}  // namespace autoplay

// The game's levels, listed once: the type registry, the built-in player, the
// screenshots and the build's end-to-end tests all read this table.
namespace levels {

struct LevelEntry {
    int number = 0;
    // Registers the level's behaviours and assets with the type registry.
    void (*registerTypes)() = nullptr;
    // What the built-in player knows of the level; null while it knows nothing
    // (then it has no end-to-end run and no pictures).
    const autoplay::LevelPlan& (*plan)() = nullptr;
};

// Every level, in play order.
std::span<const LevelEntry> All();
// The level of that number; null when there is none.
const LevelEntry* Find(int number);
// Registers the types of every level.
void RegisterTypes();

}  // namespace levels
