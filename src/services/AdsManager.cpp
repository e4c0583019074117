/*
 * Runs the ad SDK for the game through one manager object. Instance or Create builds it, and Setup
 * listens for the SDK's ready event and starts the SDK. When that event comes, each enabled format
 * gets its listeners, and the three full-screen formats their first load. From then on callbacks
 * drive the cycle: a hidden or failed ad leads to the next load, while the Show methods display
 * what is ready. Interstitials and rewarded ads share nextTimeAds, which spaces out later
 * interstitials. Handlers read config without a null check because listeners are added only once
 * Setup has found a usable configuration.
 */
#include "src/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Reachability.h"
#include "src/common/DelayCallMaster.h"
#include "src/core/zav/LoadSource.h"

namespace Zav::AdMediation {

using engine::sdk::AdFormat;
using engine::sdk::AdsMediation;
using Zav::Common::DelayCallMaster;

namespace {

AdsMediation& Sdk() { return AdsMediation::Current(); }

double Now() { return engine::Time::GetTime(); }

}  // namespace

engine::Ref<AdsManager> AdsManager::_instance;

// Returns the existing manager, or loads the platform's configuration and builds one. The result
// can be null when there is no current world, so callers have to check it, as Bootstrap does.
AdsManager* AdsManager::Instance() {
    if (AdsManager* live = _instance.Get()) return live;
    return Create(Zav::Common::LoadSource::LoadObject<AdsConfig>(AdsConfig::AssetName()));
}

// Replaces any earlier manager, so pointers to the old one must not be kept across this call. Even
// with a null or blocked configuration it returns a manager, one that turns down each request.
AdsManager* AdsManager::Create(std::shared_ptr<AdsConfig> config) {
    if (AdsManager* old = _instance.Get()) {
        // At once, not with the deferred destroy: two managers must never answer the same callback.
        old->Unlisten();
        old->GetGameObject()->GetWorld()->Destroy(old->GetGameObject());
    }
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("ads: no world to make the AdsManager in");
        return nullptr;
    }
    AdsManager* manager = world->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    // Stored before Setup, because Setup starts the SDK. Code that runs from there and calls
    // Instance then finds this manager and does not build a second one.
    _instance = manager;
    manager->Setup(std::move(config));
    return manager;
}

// A null parent leaves the object where it is. Bootstrap calls this to tie the manager to the
// object it keeps across scene loads.
void AdsManager::Preload(engine::Transform* parent) {
    if (parent) GetTransform()->SetParent(parent);
}

// Stops early when the configuration is null or blocks ads. The SDK is then not started and no
// listener is added, so none of the handlers below can run.
void AdsManager::Setup(std::shared_ptr<AdsConfig> loaded) {
    config = std::move(loaded);
    if (!IsRunning()) {
        engine::Log::Error("Create <color=yellow>Ads config</color> SO");
        return;
    }
    // Added before Initialise, so the ready event is caught even if the SDK raises it during that
    // call.
    Listen(Sdk().OnSdkInitializedEvent, &AdsManager::OnSdkInitialized);
    Sdk().Initialise(config->SdkKey());
    Sdk().SetCreativeDebuggerEnabled(false);
}

// The null test comes first and guards the second one. The Has methods call this before they touch
// config, so they can be called on a manager without a configuration.
bool AdsManager::IsRunning() const { return config && !config->IsBlockAds(); }

void AdsManager::OnSdkInitialized() {
    // A repeated ready event must not get past here: it would add each listener a second time,
    // raising channels and reporting revenue twice, and would create the banner again.
    if (sdkReady_) return;
    sdkReady_ = true;
    if (config->Banner_isUse()) InitializeBannerAds();
    if (config->Inter_isUse()) InitializeInterstitialAds();
    if (config->Reward_isUse()) InitializeRewardedAds();
    if (config->OpenApp_isUse()) InitializeAppOpenAds();
}

// The banner is created here but not shown; that waits for ShowBanner. This class neither loads
// nor retries banners itself, so their handlers only raise channels and report revenue.
void AdsManager::InitializeBannerAds() {
    Sdk().CreateBanner(config->Banner_id(), config->Banner_position());
    Sdk().SetBannerBackgroundColor(config->Banner_id(), config->Banner_backgroundColor());
    Events& events = Sdk().Events(AdFormat::Banner);
    Listen(events.OnAdLoadedEvent, &AdsManager::OnBannerLoaded);
    Listen(events.OnAdLoadFailedEvent, &AdsManager::OnBannerLoadFailed);
    Listen(events.OnAdClickedEvent, &AdsManager::OnBannerClicked);
    Listen(events.OnAdRevenuePaidEvent, &AdsManager::OnBannerRevenuePaid);
    Listen(events.OnAdExpandedEvent, &AdsManager::OnBannerExpanded);
    Listen(events.OnAdCollapsedEvent, &AdsManager::OnBannerCollapsed);
}

// Listeners go in before the first load, so a result that arrives quickly still resets the retry
// count or starts a retry. The rewarded and app-open set-ups keep the same order.
void AdsManager::InitializeInterstitialAds() {
    Events& events = Sdk().Events(AdFormat::Interstitial);
    Listen(events.OnAdLoadedEvent, &AdsManager::OnInterstitialLoaded);
    Listen(events.OnAdLoadFailedEvent, &AdsManager::OnInterstitialLoadFailed);
    Listen(events.OnAdDisplayedEvent, &AdsManager::OnInterstitialDisplayed);
    Listen(events.OnAdClickedEvent, &AdsManager::OnInterstitialClicked);
    Listen(events.OnAdRevenuePaidEvent, &AdsManager::OnInterstitialRevenuePaid);
    Listen(events.OnAdHiddenEvent, &AdsManager::OnInterstitialHidden);
    Listen(events.OnAdDisplayFailedEvent, &AdsManager::OnInterstitialDisplayFailed);
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    Events& events = Sdk().Events(AdFormat::Rewarded);
    Listen(events.OnAdLoadedEvent, &AdsManager::OnRewardedLoaded);
    Listen(events.OnAdLoadFailedEvent, &AdsManager::OnRewardedLoadFailed);
    Listen(events.OnAdDisplayedEvent, &AdsManager::OnRewardedDisplayed);
    Listen(events.OnAdClickedEvent, &AdsManager::OnRewardedClicked);
    Listen(events.OnAdRevenuePaidEvent, &AdsManager::OnRewardedRevenuePaid);
    Listen(events.OnAdHiddenEvent, &AdsManager::OnRewardedHidden);
    Listen(events.OnAdDisplayFailedEvent, &AdsManager::OnRewardedDisplayFailed);
    Listen(events.OnAdReceivedRewardEvent, &AdsManager::OnRewardedReceivedReward);
    LoadRewardedAd();
}

void AdsManager::InitializeAppOpenAds() {
    Events& events = Sdk().Events(AdFormat::AppOpen);
    Listen(events.OnAdLoadedEvent, &AdsManager::OnAppOpenLoaded);
    Listen(events.OnAdLoadFailedEvent, &AdsManager::OnAppOpenLoadFailed);
    Listen(events.OnAdDisplayedEvent, &AdsManager::OnAppOpenDisplayed);
    Listen(events.OnAdDisplayFailedEvent, &AdsManager::OnAppOpenDisplayFailed);
    Listen(events.OnAdClickedEvent, &AdsManager::OnAppOpenClicked);
    Listen(events.OnAdRevenuePaidEvent, &AdsManager::OnAppOpenRevenuePaid);
    Listen(events.OnAdHiddenEvent, &AdsManager::OnAppOpenHidden);
    LoadAppOpen();
}

// Clearing the list makes a second call do nothing. That happens when Create replaces a manager:
// it calls this directly, and OnDestroy calls it again when the object goes.
void AdsManager::Unlisten() {
    for (const std::function<void()>& remove : unlisten_) remove();
    unlisten_.clear();
}

void AdsManager::OnDestroy() { Unlisten(); }

// Tells whether banners are in use, not whether one has loaded.
bool AdsManager::HasBanner() const { return IsRunning() && config->Banner_isUse(); }

// Two clocks must both have run out. After an interstitial shown at 100 seconds with an interval
// of 30, nextTimeAds is 130 and the answer stays false up to and including 130. The start delay is
// inclusive: with 20, exactly 20 passes. nextTimeAds starts at 0, so at first only the start delay
// holds ads back.
bool AdsManager::HasInterstitial() const {
    return IsRunning() && Now() > nextTimeAds && Now() >= config->Inter_startDelay() && Sdk().IsReady(AdFormat::Interstitial, config->Inter_id()) &&
           config->Inter_isUse();
}

// Does not look at nextTimeAds, so a rewarded ad the player asks for can show during the
// interstitial gap.
bool AdsManager::HasReward() const {
    return IsRunning() && Sdk().IsReady(AdFormat::Rewarded, config->Reward_id()) && config->Reward_isUse();
}

bool AdsManager::HasOpenApp() const {
    return IsRunning() && Sdk().IsReady(AdFormat::AppOpen, config->OpenApp_id()) && config->OpenApp_isUse();
}

void AdsManager::ShowBanner() {
    if (HasBanner()) Sdk().ShowBanner(config->Banner_id());
}

void AdsManager::HideBanner() {
    if (HasBanner()) Sdk().HideBanner(config->Banner_id());
}

void AdsManager::ShowInterstitial() {
    if (!HasInterstitial()) return;
    // The gap counts from the request, not from when the ad closes, and setting it first means a
    // second call in the same moment is already turned down.
    nextTimeAds = static_cast<float>(Now()) + config->Inter_interval();
    Sdk().Show(AdFormat::Interstitial, config->Inter_id());
}

void AdsManager::ShowReward() {
    if (!HasReward()) return;
    // Same field as for interstitials, so with a reward interval of 10 an ad shown at 50 keeps
    // interstitials away until after 60.
    nextTimeAds = static_cast<float>(Now()) + config->Reward_interval();
    Sdk().Show(AdFormat::Rewarded, config->Reward_id());
}

// Neither waits for nextTimeAds nor moves it, so app-open ads stand outside the interstitial gap.
void AdsManager::ShowOpenApp() {
    if (HasOpenApp()) Sdk().Show(AdFormat::AppOpen, config->OpenApp_id());
}

float AdsManager::RetryDelay(int retryAttempt) {
    // ldexp(1, n) is 2 to the power n. One failure gives 2 seconds, three give 8, six give 64, and
    // ten still give 64 because of the clamp. Zero or a negative count gives 1.
    return std::ldexp(1.f, std::clamp(retryAttempt, 0, kMaxRetryExponent));
}

// The three load methods use config unchecked, so they may be called only after Setup has accepted
// it. Their callers are the set-up methods and the SDK handlers, which keep to that.
void AdsManager::LoadInterstitial() { Sdk().Load(AdFormat::Interstitial, config->Inter_id()); }

void AdsManager::LoadRewardedAd() { Sdk().Load(AdFormat::Rewarded, config->Reward_id()); }

void AdsManager::LoadAppOpen() { Sdk().Load(AdFormat::AppOpen, config->OpenApp_id()); }

void AdsManager::Raise(const AdsConfig::Channel& channel) {
    if (channel) channel->RaiseEvent();
}

// Static and shared by the four revenue handlers. They raise their channel first, so game
// listeners hear of the payment even when nothing is logged.
void AdsManager::ReportRevenue(const Info& info) {
    using engine::sdk::NetworkReachability;
    // An impression that arrives while offline is dropped, not stored for later.
    if (engine::sdk::Reachability::Current() == NetworkReachability::NotReachable) return;
    const engine::sdk::AnalyticsParameter parameters[] = {
        {"ad_platform", Sdk().PlatformName()},  {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitIdentifier}, {"ad_format", info.placement},
        {"value", fmt::format("{}", info.revenue)}, {"currency", "USD"},
    };
    engine::sdk::Analytics::LogEvent("ad_impression", parameters);
}

// Banners.

void AdsManager::OnBannerLoaded(const std::string&, const Info&) { Raise(config->Banner_OnAdLoadedEvent()); }

void AdsManager::OnBannerLoadFailed(const std::string&, const Error&) {
    Raise(config->Banner_OnAdLoadFailedEvent());
}

void AdsManager::OnBannerClicked(const std::string&, const Info&) { Raise(config->Banner_OnAdClickedEvent()); }

void AdsManager::OnBannerRevenuePaid(const std::string&, const Info& info) {
    Raise(config->Banner_OnAdRevenuePaidEvent());
    ReportRevenue(info);
}

void AdsManager::OnBannerExpanded(const std::string&, const Info&) { Raise(config->Banner_OnAdExpandedEvent()); }

void AdsManager::OnBannerCollapsed(const std::string&, const Info&) { Raise(config->Banner_OnAdCollapsedEvent()); }

// Interstitials: a failed load waits longer each time, a hidden or failed ad is replaced at once.

void AdsManager::OnInterstitialLoaded(const std::string&, const Info&) {
    Raise(config->Inter_OnAdLoadedEvent());
    // Back to zero after a success, so the next failure waits 2 seconds again and not the longer
    // time reached before.
    inter_retryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string&, const Error&) {
    Raise(config->Inter_OnAdLoadFailedEvent());
    // Counted before the delay is worked out, so failures in a row wait 2, 4, 8 seconds and so on
    // up to 64.
    ++inter_retryAttempt;
    StartRoutine(DelayCallMaster::WaitAndDoIE(RetryDelay(inter_retryAttempt), [this] { LoadInterstitial(); }));
}

void AdsManager::OnInterstitialDisplayed(const std::string&, const Info&) {
    Raise(config->Inter_OnAdDisplayedEvent());
}

void AdsManager::OnInterstitialClicked(const std::string&, const Info&) { Raise(config->Inter_OnAdClickedEvent()); }

void AdsManager::OnInterstitialRevenuePaid(const std::string&, const Info& info) {
    Raise(config->Inter_OnAdRevenuePaidEvent());
    ReportRevenue(info);
}

// The next ad is requested as soon as this one closes. The gap holds back only showing, so the new
// ad can load while it runs.
void AdsManager::OnInterstitialHidden(const std::string&, const Info&) {
    Raise(config->Inter_OnAdHiddenEvent());
    LoadInterstitial();
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, const Error&, const Info&) {
    Raise(config->Inter_OnAdDisplayFailedEvent());
    LoadInterstitial();
}

// Rewarded ads: as interstitials, plus the reward.

void AdsManager::OnRewardedLoaded(const std::string&, const Info&) {
    Raise(config->Reward_OnAdLoadedEvent());
    reward_retryAttempt = 0;
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const Error&) {
    Raise(config->Reward_OnAdLoadFailedEvent());
    // Rewarded ads keep their own count, so trouble loading interstitials does not lengthen this
    // wait.
    ++reward_retryAttempt;
    StartRoutine(DelayCallMaster::WaitAndDoIE(RetryDelay(reward_retryAttempt), [this] { LoadRewardedAd(); }));
}

void AdsManager::OnRewardedDisplayed(const std::string&, const Info&) { Raise(config->Reward_OnAdDisplayedEvent()); }

void AdsManager::OnRewardedClicked(const std::string&, const Info&) { Raise(config->Reward_OnAdClickedEvent()); }

void AdsManager::OnRewardedRevenuePaid(const std::string&, const Info& info) {
    Raise(config->Reward_OnAdRevenuePaidEvent());
    ReportRevenue(info);
}

void AdsManager::OnRewardedHidden(const std::string&, const Info&) {
    Raise(config->Reward_OnAdHiddenEvent());
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayFailed(const std::string&, const Error&, const Info&) {
    Raise(config->Reward_OnAdDisplayFailedEvent());
    LoadRewardedAd();
}

// The channel has no payload, so listeners learn that a reward is due but not its kind or amount.
// The next load is left to the hidden handler.
void AdsManager::OnRewardedReceivedReward(const std::string&, const Reward&, const Info&) {
    Raise(config->Reward_OnAdReceivedRewardEvent());
}

// App-open ads: every failure and every hide loads again at once.

void AdsManager::OnAppOpenLoaded(const std::string&, const Info&) { Raise(config->AppOpen_OnAdLoadedEvent()); }

void AdsManager::OnAppOpenLoadFailed(const std::string&, const Error&) {
    Raise(config->AppOpen_OnAdLoadFailedEvent());
    LoadAppOpen();
}

void AdsManager::OnAppOpenDisplayed(const std::string&, const Info&) { Raise(config->AppOpen_OnAdDisplayedEvent()); }

void AdsManager::OnAppOpenDisplayFailed(const std::string&, const Error&, const Info&) {
    Raise(config->AppOpen_OnAdDisplayFailedEvent());
    LoadAppOpen();
}

void AdsManager::OnAppOpenClicked(const std::string&, const Info&) { Raise(config->AppOpen_OnAdClickedEvent()); }

void AdsManager::OnAppOpenRevenuePaid(const std::string&, const Info& info) {
    Raise(config->AppOpen_OnAdRevenuePaidEvent());
    ReportRevenue(info);
}

// Loads the replacement straight away, since HasOpenApp stays false until the SDK has another ad
// ready.
void AdsManager::OnAppOpenHidden(const std::string&, const Info&) {
    Raise(config->AppOpen_OnAdHiddenEvent());
    LoadAppOpen();
}

}  // namespace Zav::AdMediation
