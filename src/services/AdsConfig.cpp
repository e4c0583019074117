/*
 * Picks the name of the ad settings asset for the running platform and lists the settings for the
 * reflector. AdsManager passes that name to its loader when it has to build itself. The settings
 * come in blocks, first the global switch and key, then banner, interstitial, rewarded and
 * app-open.
 */
#include "src/services/AdsConfig.h"

#include "engine/reflect/Reflector.h"
#include "src/common/Master.h"

namespace Zav::AdMediation {

// Chosen on each call from the platform check. Anything that is not Android gets the iOS name, so
// there is no third result and no null. Both names are static constants, so the pointer stays
// valid for the whole run.
const char* AdsConfig::AssetName() {
    return Zav::Common::Master::IsAndroid() ? AssetNameAndroid : AssetNameIOS;
}

// Each string is the name the reflector sees for that field and repeats the member name exactly. A
// new setting needs a line here as well as a member, or the reflector never meets it.
void AdsConfig::Reflect(engine::Reflector& r) {
    r.Field("isBlockAds", isBlockAds);
    r.Field("sdkKey", sdkKey);

    r.Field("banner_isUse", banner_isUse);
    r.Field("banner_id", banner_id);
    r.Field("banner_position", banner_position);
    r.Field("banner_backgroundColor", banner_backgroundColor);
    r.Field("banner_OnAdLoadedEvent", banner_OnAdLoadedEvent);
    r.Field("banner_OnAdLoadFailedEvent", banner_OnAdLoadFailedEvent);
    r.Field("banner_OnAdClickedEvent", banner_OnAdClickedEvent);
    r.Field("banner_OnAdRevenuePaidEvent", banner_OnAdRevenuePaidEvent);
    r.Field("banner_OnAdExpandedEvent", banner_OnAdExpandedEvent);
    r.Field("banner_OnAdCollapsedEvent", banner_OnAdCollapsedEvent);

    r.Field("inter_isUse", inter_isUse);
    r.Field("inter_id", inter_id);
    r.Field("inter_interval", inter_interval);
    r.Field("inter_startDelay", inter_startDelay);
    r.Field("inter_OnAdLoadedEvent", inter_OnAdLoadedEvent);
    r.Field("inter_OnAdLoadFailedEvent", inter_OnAdLoadFailedEvent);
    r.Field("inter_OnAdDisplayedEvent", inter_OnAdDisplayedEvent);
    r.Field("inter_OnAdClickedEvent", inter_OnAdClickedEvent);
    r.Field("inter_OnAdRevenuePaidEvent", inter_OnAdRevenuePaidEvent);
    r.Field("inter_OnAdHiddenEvent", inter_OnAdHiddenEvent);
    r.Field("inter_OnAdDisplayFailedEvent", inter_OnAdDisplayFailedEvent);

    r.Field("reward_isUse", reward_isUse);
    r.Field("reward_id", reward_id);
    r.Field("reward_interval", reward_interval);
    r.Field("reward_OnAdLoadedEvent", reward_OnAdLoadedEvent);
    r.Field("reward_OnAdLoadFailedEvent", reward_OnAdLoadFailedEvent);
    r.Field("reward_OnAdDisplayedEvent", reward_OnAdDisplayedEvent);
    r.Field("reward_OnAdClickedEvent", reward_OnAdClickedEvent);
    r.Field("reward_OnAdRevenuePaidEvent", reward_OnAdRevenuePaidEvent);
    r.Field("reward_OnAdHiddenEvent", reward_OnAdHiddenEvent);
    r.Field("reward_OnAdDisplayFailedEvent", reward_OnAdDisplayFailedEvent);
    r.Field("reward_OnAdReceivedRewardEvent", reward_OnAdReceivedRewardEvent);

    // This format uses two prefixes: openApp_ for the switch and unit id, appOpen_ for the
    // channels. The strings keep both spellings.
    r.Field("openApp_isUse", openApp_isUse);
    r.Field("openApp_id", openApp_id);
    r.Field("appOpen_OnAdLoadedEvent", appOpen_OnAdLoadedEvent);
    r.Field("appOpen_OnAdLoadFailedEvent", appOpen_OnAdLoadFailedEvent);
    r.Field("appOpen_OnAdDisplayedEvent", appOpen_OnAdDisplayedEvent);
    r.Field("appOpen_OnAdDisplayFailedEvent", appOpen_OnAdDisplayFailedEvent);
    r.Field("appOpen_OnAdClickedEvent", appOpen_OnAdClickedEvent);
    r.Field("appOpen_OnAdRevenuePaidEvent", appOpen_OnAdRevenuePaidEvent);
    r.Field("appOpen_OnAdHiddenEvent", appOpen_OnAdHiddenEvent);
}

}  // namespace Zav::AdMediation
