#include "src/levels/Levels.h"

#include <algorithm>
#include <iterator>

#include "src/levels/level0/Level0Plan.h"
#include "src/levels/level0/Level0Types.h"
#include "src/levels/level1/Level1Plan.h"
#include "src/levels/level1/Level1Types.h"
#include "src/levels/level2/Level2Plan.h"
#include "src/levels/level2/Level2Types.h"
#include "src/levels/level3/Level3Plan.h"
#include "src/levels/level3/Level3Types.h"
#include "src/levels/level4/Level4Plan.h"
#include "src/levels/level4/Level4Types.h"
#include "src/levels/level5/Level5Plan.h"
#include "src/levels/level5/Level5Types.h"

namespace levels {

namespace {

// One line per level: its number, its types, its plan for the built-in player
// (nullptr until it has one). The build reads these lines too
// (src/levels/Levels.cmake), so keep each on one line in this form.
constexpr LevelEntry kLevels[] = {
    {0, RegisterLevel0Types, autoplay::Level0Plan},
    {1, RegisterLevel1Types, autoplay::Level1Plan},
    {2, RegisterLevel2Types, autoplay::Level2Plan},
    {3, RegisterLevel3Types, autoplay::Level3Plan},
    {4, RegisterLevel4Types, autoplay::Level4Plan},
    {5, RegisterLevel5Types, autoplay::Level5Plan},
};

// Levels may be added out of order, but each number once and the table in play order: the menu, the
// record and the templates all go by the number.
constexpr bool InPlayOrder() {
    for (size_t i = 0; i < std::size(kLevels); ++i)
        if (kLevels[i].number < 0 || (i > 0 && kLevels[i].number <= kLevels[i - 1].number)) return false;
    return true;
}
static_assert(InPlayOrder(), "each level once, by ascending number");

}  // namespace

std::span<const LevelEntry> All() { return kLevels; }

const LevelEntry* Find(int number) {
    const LevelEntry* found = std::find_if(std::begin(kLevels), std::end(kLevels),
                                           [number](const LevelEntry& e) { return e.number == number; });
    return found == std::end(kLevels) ? nullptr : found;
}

void RegisterTypes() {
    for (const LevelEntry& level : kLevels) level.registerTypes();
}

}  // namespace levels
