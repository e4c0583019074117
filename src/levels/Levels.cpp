#include "src/levels/Levels.h"

#include <algorithm>

#include "src/levels/level0/Level0Plan.h"
#include "src/levels/level0/Level0Types.h"

namespace levels {

namespace {

// One line per level: its number, its types, its plan for the built-in player
// (nullptr until it has one). The build reads these lines too
// (src/levels/Levels.cmake), so keep each on one line in this form.
constexpr LevelEntry kLevels[] = {
    {0, RegisterLevel0Types, autoplay::Level0Plan},
};

}  // namespace

std::span<const LevelEntry> All() { return kLevels; }

const LevelEntry* Find(int number) {
    const LevelEntry* found =
        std::find_if(std::begin(kLevels), std::end(kLevels), [number](const LevelEntry& e) { return e.number == number; });
    return found == std::end(kLevels) ? nullptr : found;
}

void RegisterTypes() {
    for (const LevelEntry& level : kLevels) level.registerTypes();
}

}  // namespace levels
