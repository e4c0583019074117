#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/resource/Asset.h"
#include "engine/sdk/Analytics.h"

namespace Zav::AnalyticsLib {

// The shared library's analytics service: a configuration asset with two switches, the generic event
// calls and the ad-related events.
class GAManager : public engine::Asset {
public:
    static constexpr const char* kTypeName = "GAManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Parameter = engine::sdk::AnalyticsParameter;

    static constexpr const char* AssetName = "GA setting";
    // Starts every event's log line; the colour tags are part of the text.
    static constexpr const char* kEventLogPrefix = "<color=yellow>GA log:</color> ";

    // The "GA setting" asset, loaded (and analytics collection switched on) whenever none is held;
    // null, after an error line, while it cannot be loaded.
    static GAManager* Instance();
    // Only makes sure the service is set up.
    static void Preload() { Instance(); }

    // Logs the event when debug is set; hands it to the SDK when sendTracking is set.
    void LogEvent(const std::string& name, std::span<const Parameter> parameters);
    // The same with one parameter, or none when parameter is null.
    void LogEvent(const std::string& name, const Parameter* parameter);
    void SetUserProperties(const std::string& name, const std::string& property);

    void TrackPosInterAds(const std::string& pos);
    void TrackShowInterAds(const std::string& showPos, const std::string& adsNet);
    void TrackClickInterAds();
    void TrackDisplayRewardVideoAds(const std::string& displayPos);
    void TrackShowRewardVideoAds(const std::string& showPos, const std::string& adsNet);
    void TrackClickVideoRewardAds();
    void TrackPosRewardInterAds(const std::string& pos);
    void TrackShowRewardInterAds(const std::string& showPos);

private:
    static std::shared_ptr<GAManager> instance;

    // Write a log line for every event.
    bool debug = true;
    // Pass events to the SDK.
    bool sendTracking = true;
};

}  // namespace Zav::AnalyticsLib
