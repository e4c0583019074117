/*
 * Holds a sprite sheet's frames and copies out inclusive ranges of them.
 */
#include "src/common/SpriteSheetSO.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"

void SpriteSheetSO::Reflect(engine::Reflector& r) {
    r.Field("fps", fps);
    r.Field("listSprites", listSprites);
}

std::vector<std::shared_ptr<engine::Sprite>> SpriteSheetSO::GetCustomList(int startIndex, int endIndex) const {
    if (endIndex < startIndex) return {};
    int first = std::max(startIndex, 0);
    int last = std::min(endIndex, static_cast<int>(listSprites.size()) - 1);
    if (first != startIndex || last != endIndex)
        engine::Log::Warning("SpriteSheetSO '{}': frames {}..{} asked of a sheet of {}", Path(), startIndex, endIndex,
                             listSprites.size());
    // On a sheet of 10, frames 8..12 clamp to 8..9 and give two, while 12..14 leaves last at 9,
    // below first, so nothing is returned.
    if (last < first) return {};
    return {listSprites.begin() + first, listSprites.begin() + last + 1};
}
