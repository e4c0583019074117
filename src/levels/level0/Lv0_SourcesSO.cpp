/*
 * Ties the level's pictures and prefabs to the field names they are loaded by. Saved numbers are
 * positions in these lists, so reordering one changes what existing saves show.
 */
#include "src/levels/level0/Lv0_SourcesSO.h"

namespace Level0 {

void Lv0_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("doorSprites", doorSprites);
    r.Field("doorFrameSprites", doorFrameSprites);
    r.Field("windowSprites", windowSprites);
    r.Field("windowFrameSprites", windowFrameSprites);
    // Indexed by the same door style as doorSprites, so both lists need the same order.
    r.Field("doorMiniGame0", doorMiniGame0);
    r.Field("flowerSprites", flowerSprites);
    r.Field("mushroomSprites", mushroomSprites);
    r.Field("decorSprites", decorSprites);
    r.Field("grassSprites", grassSprites);
    r.Field("flowerPrefab", flowerPrefab);
    r.Field("mushroomPrefab", mushroomPrefab);
    r.Field("decorPrefabs", decorPrefabs);
}

}  // namespace Level0
