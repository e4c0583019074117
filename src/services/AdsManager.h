#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/sdk/AdsMediation.h"
#include "src/services/AdsConfig.h"

namespace engine {
class Transform;
}

namespace Zav::AdMediation {

// The game's single entry point to the ad mediation SDK: starts it with the platform's AdsConfig,
// keeps interstitial, rewarded and app-open ads loaded (with a growing wait after failed loads),
// shows ads when asked, keeps a gap of game time between full-screen ads, raises the configured
// event channel for every SDK callback and reports each impression's revenue to analytics.
// Without a configuration, or with ads blocked, every request does nothing.
class AdsManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AdsManager";
    const char* TypeName() const override { return kTypeName; }

    // Seconds before a failed load is tried again: 2^min(kMaxRetryExponent, failures in a row).
    static constexpr int kMaxRetryExponent = 6;

    // The manager, made on first use on a new object "AdsManager" and set up with the platform's
    // configuration asset.
    static AdsManager* Instance();
    // Makes the manager (as Instance does) with this configuration in place of the platform's asset;
    // a manager made before is destroyed. For tests and builds that choose their own settings.
    static AdsManager* Create(std::shared_ptr<AdsConfig> config);

    // Moves the manager's object under parent.
    void Preload(engine::Transform* parent);

    bool HasBanner() const;
    // Also false during the configured first seconds of a run.
    bool HasInterstitial() const;
    bool HasReward() const;
    bool HasOpenApp() const;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowReward();
    void ShowOpenApp();

    // Seconds to wait before loading again after this many failed loads in a row.
    static float RetryDelay(int retryAttempt);

    AdsConfig* Config() const { return config.get(); }
    // Game time (seconds) before which no interstitial shows.
    float NextTimeAds() const { return nextTimeAds; }

protected:
    void OnDestroy() override;

private:
    using Events = engine::sdk::AdsEvents;
    using Info = engine::sdk::AdsInfo;
    using Error = engine::sdk::AdsError;
    using Reward = engine::sdk::AdsReward;

    void Setup(std::shared_ptr<AdsConfig> loaded);
    bool IsRunning() const;
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeAppOpenAds();
    // Adds the handler to the SDK event, to be removed again when the manager goes.
    template <class... A>
    void Listen(engine::Event<A...>& event, void (AdsManager::*handler)(A...)) {
        event.AddListener(this, handler);
        unlisten_.push_back([&event, this, handler] { event.RemoveListener(this, handler); });
    }
    void Unlisten();

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();

    void OnBannerLoaded(const std::string& adUnitId, const Info& info);
    void OnBannerLoadFailed(const std::string& adUnitId, const Error& error);
    void OnBannerClicked(const std::string& adUnitId, const Info& info);
    void OnBannerRevenuePaid(const std::string& adUnitId, const Info& info);
    void OnBannerExpanded(const std::string& adUnitId, const Info& info);
    void OnBannerCollapsed(const std::string& adUnitId, const Info& info);

    void OnInterstitialLoaded(const std::string& adUnitId, const Info& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const Error& error);
    void OnInterstitialDisplayed(const std::string& adUnitId, const Info& info);
    void OnInterstitialClicked(const std::string& adUnitId, const Info& info);
    void OnInterstitialRevenuePaid(const std::string& adUnitId, const Info& info);
    void OnInterstitialHidden(const std::string& adUnitId, const Info& info);
    void OnInterstitialDisplayFailed(const std::string& adUnitId, const Error& error, const Info& info);

    void OnRewardedLoaded(const std::string& adUnitId, const Info& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const Error& error);
    void OnRewardedDisplayed(const std::string& adUnitId, const Info& info);
    void OnRewardedClicked(const std::string& adUnitId, const Info& info);
    void OnRewardedRevenuePaid(const std::string& adUnitId, const Info& info);
    void OnRewardedHidden(const std::string& adUnitId, const Info& info);
    void OnRewardedDisplayFailed(const std::string& adUnitId, const Error& error, const Info& info);
    void OnRewardedReceivedReward(const std::string& adUnitId, const Reward& reward, const Info& info);

    void OnAppOpenLoaded(const std::string& adUnitId, const Info& info);
    void OnAppOpenLoadFailed(const std::string& adUnitId, const Error& error);
    void OnAppOpenDisplayed(const std::string& adUnitId, const Info& info);
    void OnAppOpenDisplayFailed(const std::string& adUnitId, const Error& error, const Info& info);
    void OnAppOpenClicked(const std::string& adUnitId, const Info& info);
    void OnAppOpenRevenuePaid(const std::string& adUnitId, const Info& info);
    void OnAppOpenHidden(const std::string& adUnitId, const Info& info);

    // Raises the channel when one is configured.
    static void Raise(const AdsConfig::Channel& channel);
    // Logs "ad_impression" when the device can reach the internet.
    static void ReportRevenue(const Info& info);

    static engine::Ref<AdsManager> _instance;

    std::shared_ptr<AdsConfig> config;
    float nextTimeAds = 0;
    int inter_retryAttempt = 0;
    int reward_retryAttempt = 0;

    // Set once the SDK has reported itself initialised to this manager.
    bool sdkReady_ = false;
    // Each removes one of this manager's listeners from the SDK, which outlives it.
    std::vector<std::function<void()>> unlisten_;
};

}  // namespace Zav::AdMediation
