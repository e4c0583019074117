/*
 * Draws a random integer from a range, drawing again while the value is excluded.
 */
#include "src/common/RandomMaster.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Zav::Common {
namespace {

bool Excluded(const std::vector<int>& excepts, int value) {
    return std::find(excepts.begin(), excepts.end(), value) != excepts.end();
}

bool HasAllowedValue(int start, int end, const std::vector<int>& excepts) {
    for (int v = start; v < end; ++v)
        if (!Excluded(excepts, v)) return true;
    return false;
}

}  // namespace

int RandomMaster::RandomRangeExcept(int start, int end, const std::vector<int>& excepts) {
    // Checked first because the loop below ends only if some value is allowed. An empty range such
    // as [5, 5) also stops here and gives 5.
    if (!HasAllowedValue(start, end, excepts)) {
        engine::Log::Warning("RandomRangeExcept: every value of [{}, {}) is excluded", start, end);
        return start;
    }
    int value;
    do value = engine::Random::Range(start, end);
    while (Excluded(excepts, value));
    return value;
}

}  // namespace Zav::Common
