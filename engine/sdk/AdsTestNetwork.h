#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/AdsOverlay.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// A local ad network that really shows ads, made for the desktop and for tests. Banners are a thin
// labelled strip at the top or bottom edge; interstitial, rewarded and app-open ads are a full-screen
// panel marked "Test ad" above everything, which takes every touch while it shows and offers its
// close button after kCloseDelaySeconds of real time (closing a rewarded ad grants its reward).
// Fill rate, latency and failures can be scripted. Every request is marked child-directed with the
// lowest content rating and carries nothing that names the device.
//
// Results are queued and delivered by Poll on the main thread. Once the SDK is initialised inside a
// running world, a dispatcher object kept across scene loads polls it every frame on real (unscaled)
// time; without a world, tests call Poll themselves. A world that ends takes its run's ads with it:
// the next world starts with an SDK that is not initialised and holds no ads.
class AdsTestNetwork : public AdsMediation {
public:
    static constexpr const char* kPlatformName = "Test mediation";
    static constexpr const char* kNetworkName = "Test network";
    // Real seconds a full-screen ad shows before it can be closed.
    static constexpr double kCloseDelaySeconds = 5;
    // Real seconds before a banner that did not fill asks again.
    static constexpr double kBannerRetrySeconds = 10;

    struct Script {
        // 0..1: the share of load requests that fill; the others fail with NoFill.
        double fillRate = 1;
        // Real seconds from a request (or from Initialise) to its callback.
        double loadLatencySeconds = 0.5;
        // US dollars each impression earns.
        double revenuePerImpression = 0.002;
    };

    // The process's network.
    static AdsTestNetwork& Shared();

    const char* PlatformName() const override { return kPlatformName; }
    void Initialise(const std::string& sdkKey) override;
    bool IsInitialised() const override { return initialised_; }
    void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
    bool CreativeDebuggerEnabled() const { return creativeDebugger_; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) override;

    // Scripting, for tests. The next count loads (or shows) of the format fail, before the fill
    // rate is consulted.
    void SetScript(const Script& script) { script_ = script; }
    const Script& GetScript() const { return script_; }
    void FailNextLoads(AdFormat format, int count);
    void FailNextShows(AdFormat format, int count);

    // Delivers everything due by now (real seconds; the dispatcher passes the unscaled game time) in
    // the order it became due, and keeps the full-screen ad's close button up to date.
    void Poll(double now);

    // The full-screen ad on screen, if any.
    std::optional<AdFormat> ShowingFormat() const;
    // Whether the shown ad's close button is up.
    bool CanClose() const;
    // Presses the close button: false while it is not up (or nothing shows).
    bool Close();
    // The close button of the shown full-screen ad (hidden until it is up), null when none shows.
    GameObject* CloseButton() const;
    // Taps the shown full-screen ad, or the shown banner of a unit; false when there is none.
    bool Click();
    bool ClickBanner(const std::string& adUnitId);
    bool IsBannerShown(const std::string& adUnitId) const;
    // The strip of a shown banner, null while hidden or outside a world.
    GameObject* BannerObject(const std::string& adUnitId) const;

    // Every load request, and every impression, in the order they happened.
    const std::vector<AdsRequest>& Requests() const { return requests_; }
    const std::vector<AdsInfo>& Impressions() const { return impressions_; }

    // Back to a network that was never initialised: units, banners, queued callbacks, scripts and
    // logs are dropped and the pictures taken down. Listeners stay subscribed.
    void Reset();

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        UnitState state = UnitState::Idle;
        AdsInfo info;
    };
    struct Banner {
        std::string id;
        BannerPosition position = BannerPosition::BottomCenter;
        Color color = Color::White();
        bool loading = false;
        bool loaded = false;
        bool shown = false;
        // Whether the current showing has been counted as an impression.
        bool counted = false;
        Ref<GameObject> strip;
        AdsInfo info;
    };
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double shownAt = 0;
        AdsFullscreenView view;
    };
    struct Delivery {
        double due = 0;
        uint64_t order = 0;
        std::function<void()> run;
    };

    Unit* FindUnit(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    Banner* FindBanner(const std::string& adUnitId);
    const Banner* FindBanner(const std::string& adUnitId) const;
    // Records a request and decides whether it fills: scripted failures first, then the fill rate.
    std::optional<AdsError> Request(AdFormat format, const std::string& adUnitId);
    AdsInfo InfoFor(AdFormat format, const std::string& adUnitId) const;
    void Queue(double delaySeconds, std::function<void()> run);
    void LoadBanner(Banner& banner);
    void FinishBannerLoad(const std::string& adUnitId, std::optional<AdsError> failure);
    void FinishLoad(AdFormat format, const std::string& adUnitId, std::optional<AdsError> failure);
    // Counts an impression and queues its revenue callback.
    void Impression(AdsInfo info);
    void CountBannerImpression(Banner& banner);
    void FailShow(AdFormat format, const std::string& adUnitId, AdsErrorCode code, std::string message);
    void RefreshBannerStrip(Banner& banner);
    void RefreshCloseButton();
    void TakeDownShowing();
    // The dispatcher object in the current world, made when missing; null outside a world. When the
    // world it was made in has gone, the run that world belonged to is forgotten first.
    GameObject* DispatcherRoot();
    // Drops what belongs to one run of the engine (initialisation, units, banners, the ad on screen,
    // queued callbacks), keeping the scripts and the logs.
    void ForgetRun();

    Script script_;
    std::vector<int> failLoads_ = std::vector<int>(kAdFormatCount, 0);
    std::vector<int> failShows_ = std::vector<int>(kAdFormatCount, 0);
    std::mt19937 fillRandom_{kFillSeed};
    bool initialised_ = false;
    bool creativeDebugger_ = true;
    double now_ = 0;
    uint64_t queued_ = 0;
    std::vector<Unit> units_;
    std::vector<Banner> banners_;
    std::optional<Showing> showing_;
    std::vector<Delivery> deliveries_;
    std::vector<AdsRequest> requests_;
    std::vector<AdsInfo> impressions_;
    Ref<GameObject> dispatcher_;
    bool hadDispatcher_ = false;

    // Fills are drawn from a fixed sequence, so a scripted fill rate gives the same run every time.
    static constexpr unsigned kFillSeed = 20240501u;
};

}  // namespace engine::sdk
