/*
 * Hands the egg house's pictures and picture lists to the reflector, every string spelled exactly
 * like its member.
 */
#include "src/levels/level4/Lv4_SourcesSO.h"

namespace Level4 {

void Lv4_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("eggPieces", eggPieces);
    r.Field("mixCement1", mixCement1);
    r.Field("mixCement2", mixCement2);
    r.Field("lastCementSprite", lastCementSprite);
    r.Field("shovelSprite", shovelSprite);
    r.Field("waveSprite", waveSprite);
    r.Field("paintShovel", paintShovel);
    r.Field("waterAnim", waterAnim);
    r.Field("eggSprite", eggSprite);
    r.Field("stickerSprite", stickerSprite);
    r.Field("doorSprite", doorSprite);
    r.Field("doorDashedLineSprite", doorDashedLineSprite);
    r.Field("bottomBehindSprite", bottomBehindSprite);
    // The odd spelling is shared by the string, the member and the code that picks the option
    // pictures, so change them together.
    r.Field("bottomFontSprite", bottomFontSprite);
}

}  // namespace Level4
