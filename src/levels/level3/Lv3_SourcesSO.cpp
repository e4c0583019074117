/*
 * Registers the level's shared pictures and other assets with the reflector, each under the name
 * of its member.
 */
#include "src/levels/level3/Lv3_SourcesSO.h"

namespace Level3 {

// None of these fields is marked Required, so a list may stay empty. Code that indexes one checks
// its size first, as Lv3_Session6::Crack does.
void Lv3_SourcesSO::Reflect(engine::Reflector& r) {
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("demoObj", demoObj);
    r.Field("ice_Cream", ice_Cream);
    r.Field("ice_CreamConeHead", ice_CreamConeHead);
    r.Field("shovelSp", shovelSp);
    r.Field("firstBucketMix", firstBucketMix);
    r.Field("bucketMix", bucketMix);
    r.Field("bucketMixEffect", bucketMixEffect);
    r.Field("creamThrowAnim", creamThrowAnim);
    r.Field("creamLastFrame", creamLastFrame);
    r.Field("doorDashline", doorDashline);
    r.Field("doorImage", doorImage);
    r.Field("statueImage", statueImage);
    r.Field("iceFloe", iceFloe);
    r.Field("breakIceImage", breakIceImage);
    r.Field("sawImage", sawImage);
    r.Field("chairDashline", chairDashline);
    r.Field("chairImage", chairImage);
}

}  // namespace Level3
