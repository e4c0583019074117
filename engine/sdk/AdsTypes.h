#pragma once

#include <string>

namespace engine::sdk {

// The kinds of ad the mediation serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
constexpr int kAdFormatCount = 4;
// "Banner", "Interstitial", "Rewarded", "App open".
const char* ToString(AdFormat format);

// Where a banner sits: centred on the top or the bottom edge of the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// The most mature content an ad may show, lowest first.
enum class AdContentRating { G, PG, T, MA };
const char* ToString(AdContentRating rating);

// One ad as the mediation reports it: what filled a request, and what an impression earned.
struct AdsInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    // The name the game gave the place where the ad was shown; empty when it gave none.
    std::string placement;
    // US dollars earned by the impression; 0 before it is shown.
    double revenue = 0;
    // The audience marks of the request that loaded it.
    bool childDirected = true;
    AdContentRating maxContentRating = AdContentRating::G;
};

enum class AdsErrorCode { NoFill, ScriptedFailure, NotReady, AlreadyShowing, NotInitialised };
const char* ToString(AdsErrorCode code);

struct AdsError {
    AdsErrorCode code = AdsErrorCode::NoFill;
    std::string message;
};

// What a rewarded ad grants; the game only needs to know that it was granted.
struct AdsReward {
    std::string label;
    int amount = 0;
};

// One load request as the network received it. Nothing in it names the device or the player.
struct AdsRequest {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    bool childDirected = true;
    AdContentRating maxContentRating = AdContentRating::G;
    // The network's clock (real seconds) when it arrived.
    double time = 0;
};

}  // namespace engine::sdk
