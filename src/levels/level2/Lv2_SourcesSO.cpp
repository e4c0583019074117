/*
 * Hands the reflector each picture of the windmill under a fixed name, the single pictures first,
 * then the lists, several of which Lv2_Windmill indexes with the colour and style numbers of the
 * save.
 */
#include "src/levels/level2/Lv2_SourcesSO.h"

namespace Level2 {

void Lv2_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("waterInMiniGame", waterInMiniGame);
    r.Field("waterInCar", waterInCar);
    r.Field("houseColor", houseColor);
    r.Field("paintHeadColor", paintHeadColor);
    r.Field("propeller", propeller);
    r.Field("propellerDashedLine", propellerDashedLine);
    r.Field("window", window);
    r.Field("windowDashedLine", windowDashedLine);
    r.Field("door", door);
    r.Field("doorDashedLine", doorDashedLine);
    r.Field("fenceSprites", fenceSprites);
}

}  // namespace Level2
