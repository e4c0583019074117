/*
 * Hands each sprite and sprite list of the level's picture asset to the reflector under the
 * member's own name, so one Reflect call covers the whole set of pictures.
 */
#include "src/levels/level5/Lv5_SourcesSO.h"

namespace Level5 {

void Lv5_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("waterAnim", waterAnim);
    r.Field("paintShovel", paintShovel);
    r.Field("wallColorSprite", wallColorSprite);
    r.Field("welderSprite", welderSprite);
    r.Field("wallColorSprite_Back", wallColorSprite_Back);
    r.Field("windowSprite", windowSprite);
    r.Field("doorSprite", doorSprite);
    r.Field("headSprite", headSprite);
    r.Field("finSprite", finSprite);
    r.Field("tailSprite", tailSprite);
}

}  // namespace Level5
