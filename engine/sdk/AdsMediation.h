#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/sdk/AdsTypes.h"

namespace engine::sdk {

// The callbacks of one ad format. Each names the ad unit first. Not every format raises every
// event: only rewarded ads grant rewards, only banners expand and collapse, banners are never
// displayed or hidden through these (ShowBanner and HideBanner are immediate).
struct AdsEvents {
    Event<const std::string&, const AdsInfo&> OnAdLoadedEvent;
    Event<const std::string&, const AdsError&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdsInfo&> OnAdDisplayedEvent;
    Event<const std::string&, const AdsError&, const AdsInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const AdsInfo&> OnAdClickedEvent;
    // An impression: the info carries the network, unit, placement and revenue.
    Event<const std::string&, const AdsInfo&> OnAdRevenuePaidEvent;
    Event<const std::string&, const AdsInfo&> OnAdHiddenEvent;
    Event<const std::string&, const AdsReward&, const AdsInfo&> OnAdReceivedRewardEvent;
    Event<const std::string&, const AdsInfo&> OnAdExpandedEvent;
    Event<const std::string&, const AdsInfo&> OnAdCollapsedEvent;
};

// The ad mediation SDK as the game sees it. Every call and every callback happens on the main
// thread: the implementation queues its results and delivers them once per frame. An ad unit is
// named by its format and the id the game's configuration gives.
class AdsMediation {
public:
    virtual ~AdsMediation() = default;

    // The mediation the program uses: on the desktop and in tests the local test network.
    static AdsMediation& Current();

    // The mediation platform's name, as analytics reports it.
    virtual const char* PlatformName() const = 0;

    // Starts the SDK with the app's key; OnSdkInitializedEvent follows on a later frame. Calling it
    // again once initialised raises the event again.
    virtual void Initialise(const std::string& sdkKey) = 0;
    virtual bool IsInitialised() const = 0;
    // The SDK's own debugging panel; the game keeps it off.
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;

    // A banner unit starts loading when it is created and is drawn only while shown.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // Full-screen formats (interstitial, rewarded, app-open). A unit holds one ad: Load asks for one
    // (ignored while one is loading or ready), Show plays it, and after it is hidden the unit must
    // be loaded again.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) = 0;

    Event<> OnSdkInitializedEvent;
    AdsEvents& Events(AdFormat format) { return events_[static_cast<size_t>(format)]; }

private:
    std::array<AdsEvents, kAdFormatCount> events_;
};

}  // namespace engine::sdk
