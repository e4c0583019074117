/*
 * Holds one platform's ad settings as plain data with read access for AdsManager. The manager
 * checks the block switch first, starts the SDK with the key, then sets up each format whose
 * switch is on and passes the format's unit id with its requests. When an SDK callback arrives, it
 * raises the matching channel from here. A few setters let code change a loaded configuration.
 * Since the manager shares the object and does not copy it, such changes reach it, but the format
 * switches take full effect only when set before the SDK reports ready.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/resource/Asset.h"
#include "engine/sdk/AdsTypes.h"
#include "src/services/VoidEventChannelSO.h"

namespace Zav::AdMediation {

// The ad settings of one platform: the SDK key, which formats run with which ad units, the gaps
// between full-screen ads, and the event channel each SDK callback raises (any may be left empty).
class AdsConfig : public engine::Asset {
public:
    static constexpr const char* kTypeName = "AdsConfig";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Channel = std::shared_ptr<Zav::Events::VoidEventChannelSO>;

    // AdsManager::Instance passes one of these two to the asset loader as the lookup name, so the
    // text has to match the asset's name, spaces included.
    static constexpr const char* AssetNameAndroid = "Ads config android";
    static constexpr const char* AssetNameIOS = "Ads config ios";
    // The name of a configuration shared by both platforms; nothing loads it.
    static constexpr const char* AssetNameCommon = "Ads config android-ios";

    // The configuration of the platform the game runs on.
    static const char* AssetName();

    // Outranks the per-format switches: while it is true AdsManager::IsRunning is false, so its
    // Has methods answer false whatever the formats say.
    bool IsBlockAds() const { return isBlockAds; }
    const std::string& SdkKey() const { return sdkKey; }

    bool Banner_isUse() const { return banner_isUse; }
    // AdsManager creates the banner once, when the SDK reports ready, and only if the switch is on
    // then. Switching off later still works, because HasBanner reads the flag on each call, after
    // which ShowBanner and HideBanner both do nothing.
    void SetBanner_isUse(bool v) { banner_isUse = v; }
    const std::string& Banner_id() const { return banner_id; }
    engine::sdk::BannerPosition Banner_position() const { return banner_position; }
    engine::Color Banner_backgroundColor() const { return banner_backgroundColor; }
    const Channel& Banner_OnAdLoadedEvent() const { return banner_OnAdLoadedEvent; }
    const Channel& Banner_OnAdLoadFailedEvent() const { return banner_OnAdLoadFailedEvent; }
    const Channel& Banner_OnAdClickedEvent() const { return banner_OnAdClickedEvent; }
    const Channel& Banner_OnAdRevenuePaidEvent() const { return banner_OnAdRevenuePaidEvent; }
    const Channel& Banner_OnAdExpandedEvent() const { return banner_OnAdExpandedEvent; }
    const Channel& Banner_OnAdCollapsedEvent() const { return banner_OnAdCollapsedEvent; }

    bool Inter_isUse() const { return inter_isUse; }
    // Switching on after the SDK is ready neither adds listeners nor loads an ad. Switching off
    // later stops shows, while the reload after a hidden or failed ad goes on.
    void SetInter_isUse(bool v) { inter_isUse = v; }
    const std::string& Inter_id() const { return inter_id; }
    float Inter_interval() const { return inter_interval; }
    float Inter_startDelay() const { return inter_startDelay; }
    // Takes effect at once, even during a run, because HasInterstitial compares the game time with
    // this value on each call. With 20, interstitials are held back until game time reaches 20.
    void SetInter_startDelay(float seconds) { inter_startDelay = seconds; }
    const Channel& Inter_OnAdLoadedEvent() const { return inter_OnAdLoadedEvent; }
    const Channel& Inter_OnAdLoadFailedEvent() const { return inter_OnAdLoadFailedEvent; }
    const Channel& Inter_OnAdDisplayedEvent() const { return inter_OnAdDisplayedEvent; }
    const Channel& Inter_OnAdClickedEvent() const { return inter_OnAdClickedEvent; }
    const Channel& Inter_OnAdRevenuePaidEvent() const { return inter_OnAdRevenuePaidEvent; }
    const Channel& Inter_OnAdHiddenEvent() const { return inter_OnAdHiddenEvent; }
    const Channel& Inter_OnAdDisplayFailedEvent() const { return inter_OnAdDisplayFailedEvent; }

    bool Reward_isUse() const { return reward_isUse; }
    // Read once for the set-up and again by HasReward on each call, as with interstitials.
    void SetReward_isUse(bool v) { reward_isUse = v; }
    const std::string& Reward_id() const { return reward_id; }
    // Delays interstitials, not the next rewarded ad: ShowReward adds it to the game time to get
    // the moment that HasInterstitial waits for.
    float Reward_interval() const { return reward_interval; }
    const Channel& Reward_OnAdLoadedEvent() const { return reward_OnAdLoadedEvent; }
    const Channel& Reward_OnAdLoadFailedEvent() const { return reward_OnAdLoadFailedEvent; }
    const Channel& Reward_OnAdDisplayedEvent() const { return reward_OnAdDisplayedEvent; }
    const Channel& Reward_OnAdClickedEvent() const { return reward_OnAdClickedEvent; }
    const Channel& Reward_OnAdRevenuePaidEvent() const { return reward_OnAdRevenuePaidEvent; }
    const Channel& Reward_OnAdHiddenEvent() const { return reward_OnAdHiddenEvent; }
    const Channel& Reward_OnAdDisplayFailedEvent() const { return reward_OnAdDisplayFailedEvent; }
    const Channel& Reward_OnAdReceivedRewardEvent() const { return reward_OnAdReceivedRewardEvent; }

    bool OpenApp_isUse() const { return openApp_isUse; }
    // Needed before the SDK is ready for app-open ads to be loaded at all. Later it only decides
    // whether HasOpenApp can answer true.
    void SetOpenApp_isUse(bool v) { openApp_isUse = v; }
    const std::string& OpenApp_id() const { return openApp_id; }
    const Channel& AppOpen_OnAdLoadedEvent() const { return appOpen_OnAdLoadedEvent; }
    const Channel& AppOpen_OnAdLoadFailedEvent() const { return appOpen_OnAdLoadFailedEvent; }
    const Channel& AppOpen_OnAdDisplayedEvent() const { return appOpen_OnAdDisplayedEvent; }
    const Channel& AppOpen_OnAdDisplayFailedEvent() const { return appOpen_OnAdDisplayFailedEvent; }
    const Channel& AppOpen_OnAdClickedEvent() const { return appOpen_OnAdClickedEvent; }
    const Channel& AppOpen_OnAdRevenuePaidEvent() const { return appOpen_OnAdRevenuePaidEvent; }
    const Channel& AppOpen_OnAdHiddenEvent() const { return appOpen_OnAdHiddenEvent; }

private:
    // No ad of any kind, and the SDK is left alone.
    bool isBlockAds = false;
    // Passed to the SDK's Initialise once per manager, so a change after that has no effect on the
    // running one.
    std::string sdkKey;

    // The four format switches start as false, so a configuration that sets none of them starts
    // the SDK but requests no ads.
    bool banner_isUse = false;
    std::string banner_id;
    // Position and background colour are read when the banner is created and not again.
    engine::sdk::BannerPosition banner_position = engine::sdk::BannerPosition::BottomCenter;
    engine::Color banner_backgroundColor = engine::Color::White();
    // Channels start as null pointers, and AdsManager::Raise skips a null one, so only the events
    // somebody listens to need a channel.
    Channel banner_OnAdLoadedEvent;
    Channel banner_OnAdLoadFailedEvent;
    Channel banner_OnAdClickedEvent;
    Channel banner_OnAdRevenuePaidEvent;
    Channel banner_OnAdExpandedEvent;
    Channel banner_OnAdCollapsedEvent;

    bool inter_isUse = false;
    std::string inter_id;
    // Seconds of game time after an interstitial before the next may show.
    float inter_interval = 0;
    // Seconds of game time from the start of a run before the first interstitial may show.
    float inter_startDelay = 0;
    Channel inter_OnAdLoadedEvent;
    Channel inter_OnAdLoadFailedEvent;
    Channel inter_OnAdDisplayedEvent;
    Channel inter_OnAdClickedEvent;
    Channel inter_OnAdRevenuePaidEvent;
    Channel inter_OnAdHiddenEvent;
    Channel inter_OnAdDisplayFailedEvent;

    bool reward_isUse = false;
    std::string reward_id;
    // Seconds of game time after a rewarded ad before the next interstitial may show.
    float reward_interval = 0;
    Channel reward_OnAdLoadedEvent;
    Channel reward_OnAdLoadFailedEvent;
    Channel reward_OnAdDisplayedEvent;
    Channel reward_OnAdClickedEvent;
    Channel reward_OnAdRevenuePaidEvent;
    Channel reward_OnAdHiddenEvent;
    Channel reward_OnAdDisplayFailedEvent;
    // Separate from the hidden event: this one says the reward was earned, the other only that the
    // ad went away. It carries no amount.
    Channel reward_OnAdReceivedRewardEvent;

    bool openApp_isUse = false;
    std::string openApp_id;
    Channel appOpen_OnAdLoadedEvent;
    Channel appOpen_OnAdLoadFailedEvent;
    Channel appOpen_OnAdDisplayedEvent;
    Channel appOpen_OnAdDisplayFailedEvent;
    Channel appOpen_OnAdClickedEvent;
    Channel appOpen_OnAdRevenuePaidEvent;
    Channel appOpen_OnAdHiddenEvent;
};

}  // namespace Zav::AdMediation
