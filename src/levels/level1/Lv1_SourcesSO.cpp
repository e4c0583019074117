/*
 * Binds each picture slot of the watermelon home to a field name; no slot is marked required, so
 * code that reads a list must check its index.
 */
#include "src/levels/level1/Lv1_SourcesSO.h"

namespace Level1 {

void Lv1_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("leafSprites", leafSprites);
    r.Field("woodElementSprites", woodElementSprites);
    r.Field("woodElementBgSprites", woodElementBgSprites);
    r.Field("umbrellaSprites", umbrellaSprites);
    r.Field("chairSprites", chairSprites);
    r.Field("slideSprites", slideSprites);
    r.Field("slideFrameSprites", slideFrameSprites);
}

}  // namespace Level1
