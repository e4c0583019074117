/*
 * Sends analytics events and user properties to the SDK, governed by two switches held in a loaded
 * asset. Callers get the object from Instance(); the Track calls then join a fixed prefix with
 * their arguments into an event name and pass it to the pointer form of LogEvent, which forwards
 * to the span form. There debug and sendTracking are tested separately, so an event can be logged
 * without being sent, or sent without being logged.
 */
#include "src/services/GAManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/zav/LoadSource.h"

namespace Zav::AnalyticsLib {

using engine::sdk::Analytics;

std::shared_ptr<GAManager> GAManager::instance;

void GAManager::Reflect(engine::Reflector& r) {
    r.Field("debug", debug);
    r.Field("sendTracking", sendTracking);
}

GAManager* GAManager::Instance() {
    if (instance) return instance.get();
    // A failed load leaves instance empty, so the next call tries the load again.
    instance = Zav::Common::LoadSource::LoadObject<GAManager>(AssetName);
    if (!instance) engine::Log::Error("Missing GA setting SO in Resources folder");
    Analytics::SetAnalyticsCollectionEnabled(true);
    return instance.get();
}

void GAManager::LogEvent(const std::string& name, std::span<const Parameter> parameters) {
    if (debug) engine::Log::Info("{}{}", kEventLogPrefix, name);
    if (sendTracking) Analytics::LogEvent(name, parameters);
}

void GAManager::LogEvent(const std::string& name, const Parameter* parameter) {
    // The span points at the caller's own object, which must live until the call returns.
    LogEvent(name, parameter ? std::span(parameter, 1) : std::span<const Parameter>());
}

void GAManager::SetUserProperties(const std::string& name, const std::string& property) {
    if (debug) engine::Log::Info("<color=blue>GA properties:</color> {}_{}", name, property);
    if (sendTracking) Analytics::SetUserProperty(name, property);
}

void GAManager::TrackPosInterAds(const std::string& pos) { LogEvent("inter_pos_" + pos, nullptr); }

void GAManager::TrackShowInterAds(const std::string& showPos, const std::string& adsNet) {
    // The network comes before the position, the reverse of the argument order: showPos "home"
    // with adsNet "netA" gives "inter_show_netA_home".
    LogEvent("inter_show_" + adsNet + "_" + showPos, nullptr);
}

void GAManager::TrackClickInterAds() { LogEvent("inter_click", nullptr); }

void GAManager::TrackDisplayRewardVideoAds(const std::string& displayPos) {
    LogEvent("rv_display_" + displayPos, nullptr);
}

void GAManager::TrackShowRewardVideoAds(const std::string& showPos, const std::string& adsNet) {
    LogEvent("rv_show_" + adsNet + "_" + showPos, nullptr);
}

void GAManager::TrackClickVideoRewardAds() { LogEvent("rv_click", nullptr); }

void GAManager::TrackPosRewardInterAds(const std::string& pos) { LogEvent("ri_pos_" + pos, nullptr); }

void GAManager::TrackShowRewardInterAds(const std::string& showPos) { LogEvent("ri_show_" + showPos, nullptr); }

}  // namespace Zav::AnalyticsLib
