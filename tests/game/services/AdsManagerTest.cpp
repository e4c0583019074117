// The ad wrapper on the test network: start-up, the retry back-off, the gaps between full-screen ads,
// banners, channels and the revenue report.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Analytics.h"
#include "src/core/LoadSource.h"
#include "src/services/AdsManager.h"
#include "src/services/Bootstrap.h"
#include "src/services/VoidEventChannelSO.h"
#include "tests/game/services/AdsTestSupport.h"

namespace {

using namespace adstest;
using Zav::AdMediation::AdsManager;

// Drives the ad manager against a simulated ad network, with the game clock moved on by hand. A
// test describes a configuration as a string of fields, has Start build the manager from it and
// let the first loads come in, asks for an ad, runs a frame and then asks the network what is on
// screen. A full-screen ad stays up until CloseShownAd, so it has to be closed before the next one
// is tried. The network is shared between tests and passes; loops over several cases therefore
// reset it at the head of each pass, before a new manager is made.
class AdsManagerTest : public AdsGameTest {
protected:
    // Makes the manager and runs until the SDK is initialised and the first loads are in.
    AdsManager* Start(const std::string& fields) {
        AdsManager* ads = AdsManager::Create(Config(fields));
        // Three latencies of 0.5 s make 1.5 s, which leaves room for the start-up answer and then
        // the load answer. With less, a test could ask for an ad that has not arrived.
        Seconds(float(3 * kLatency));
        return ads;
    }
    // Gives the clock times of the load requests for one format, in the order the network recorded
    // them. The exact counts asserted on the result hold only because the network is reset before
    // each pass.
    std::vector<double> RequestTimes(AdFormat format) const {
        std::vector<double> times;
        for (const auto& request : net.Requests())
            if (request.format == format) times.push_back(request.time);
        return times;
    }
};

TEST_F(AdsManagerTest, FailedLoadsWaitTwiceAsLongEachTimeUpTo64SecondsAndStartOverAfterASuccess) {
    // The wait doubles with each failure and is held at 64: the sixth failure gives 64, and the
    // seventh would give 128 without the cap.
    const float kExpected[] = {2, 4, 8, 16, 32, 64, 64};
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(engine::sdk::ToString(format));
        net.Reset();
        net.SetScript({1.0, kLatency, kRevenue});
        // Set before Start, because the first load is already requested inside it. The failures
        // count for this format only.
        net.FailNextLoads(format, 7);
        AdsManager* ads = Start(R"("inter_isUse": true, "inter_id": "inter", "reward_isUse": true,
                                   "reward_id": "reward")");
        // The seven waits add up to 190 s and the eight answers take 4 s more, so the load that
        // fills is in before 200 s have passed.
        Seconds(200);
        std::vector<double> times = RequestTimes(format);
        ASSERT_EQ(times.size(), 8u) << "seven failures, then the load that fills";
        // The wait runs from the failed answer, not from the request. The first two requests are
        // about 2.5 s apart; less the 0.5 s latency, that leaves the expected 2. The tolerance
        // absorbs the length of a frame.
        for (size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(times[i + 1] - times[i] - kLatency, kExpected[i], 0.05) << "after failure " << i + 1;

        // A load that fills starts the count again.
        ASSERT_TRUE(format == AdFormat::Interstitial ? ads->HasInterstitial() : ads->HasReward());
        // Arranged while the filled ad is still waiting, so that the failure hits the reload that
        // follows the show.
        net.FailNextLoads(format, 1);
        format == AdFormat::Interstitial ? ads->ShowInterstitial() : ads->ShowReward();
        Frames(1);
        CloseShownAd();
        // The failed answer takes 0.5 s and the retry comes 2 s after it, so 3.5 s covers both.
        Seconds(float(kLatency) + 3);
        times = RequestTimes(format);
        ASSERT_EQ(times.size(), 10u);
        // Index 8 is the reload after the ad and index 9 its retry. Had the success not cleared
        // the count, the wait would still be 64 s and the tenth request would be missing.
        EXPECT_NEAR(times[9] - times[8] - kLatency, kExpected[0], 0.05);
    }
}

TEST_F(AdsManagerTest, AnInterstitialKeepsTheNextOneAwayForItsInterval) {
    AdsManager* ads = Start(R"("inter_isUse": true, "inter_id": "inter", "inter_interval": 30)");
    // Read before the show, so the gap cannot have begun earlier than this. The check at 30.1 s
    // leaves a margin for the frame in which the ad goes up.
    double first = engine::Time::GetTime();
    ads->ShowInterstitial();
    Frames(1);
    ASSERT_EQ(net.ShowingFormat(), AdFormat::Interstitial);
    CloseShownAd();

    // The next session starts 10 s later: the ad is loaded again, but the gap holds.
    WaitUntil(first + 10);
    // Shows that an ad is loaded, so the refusals below come from the gap and not from an empty
    // network. HasInterstitial takes the gap into account as well, which is why it differs from
    // the network's own answer.
    ASSERT_TRUE(net.IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(ads->HasInterstitial());
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(net.ShowingFormat());

    WaitUntil(first + 30.1);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(net.ShowingFormat(), AdFormat::Interstitial) << "the gap is over";
}

TEST_F(AdsManagerTest, NoInterstitialShowsInTheFirstSecondsOfARun) {
    AdsManager* ads = Start(R"("inter_isUse": true, "inter_id": "inter", "inter_startDelay": 120)");
    // With the ad ready this early, only the start delay can hold it back.
    ASSERT_TRUE(net.IsReady(AdFormat::Interstitial, "inter"));
    // WaitUntil takes a reading of the game clock, not a duration. The delay is tested on both
    // sides of its limit: refused at 119 s, shown at 120.1 s.
    WaitUntil(119);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(net.ShowingFormat()) << "still in the run's first two minutes";
    WaitUntil(120.1);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(net.ShowingFormat(), AdFormat::Interstitial);
}

// The authored configurations keep full-screen ads at least three minutes apart, and none in a
// player's first two minutes.
TEST_F(AdsManagerTest, TheAuthoredConfigurationsSpaceFullScreenAdsGently) {
    // Both assets are loaded by name, so each platform's values are checked whichever platform the
    // tests run on.
    for (const char* name : {Zav::AdMediation::AdsConfig::AssetNameAndroid, Zav::AdMediation::AdsConfig::AssetNameIOS}) {
        SCOPED_TRACE(name);
        auto config = engine::Resources::Load<Zav::AdMediation::AdsConfig>(name);
        ASSERT_TRUE(config);
        EXPECT_GE(config->Inter_interval(), 180);
        EXPECT_GE(config->Reward_interval(), 180);
        EXPECT_GE(config->Inter_startDelay(), 120);
    }
}

// The two intervals differ widely, 5 s and 60 s, so that the late refusal can only come from the
// rewarded ad's interval.
TEST_F(AdsManagerTest, ARewardedAdKeepsInterstitialsAwayButNotTheNextRewardedAd) {
    AdsManager* ads = Start(R"("inter_isUse": true, "inter_id": "inter", "inter_interval": 5,
                               "reward_isUse": true, "reward_id": "reward", "reward_interval": 60)");
    ads->ShowReward();
    Frames(1);
    ASSERT_EQ(net.ShowingFormat(), AdFormat::Rewarded);
    CloseShownAd();
    // One second, twice the latency, lets the next rewarded ad load. Without it the second
    // ShowReward would have nothing to show.
    Seconds(float(2 * kLatency));

    ads->ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(net.ShowingFormat()) << "inside the rewarded ad's gap";
    // The second rewarded ad starts the gap afresh. More than a second has passed since the first
    // one, so at second + 59 a gap counted from the first would already be over, yet the
    // interstitial is still refused.
    double second = engine::Time::GetTime();
    ads->ShowReward();
    Frames(1);
    EXPECT_EQ(net.ShowingFormat(), AdFormat::Rewarded) << "rewarded ads are not held back";
    CloseShownAd();

    WaitUntil(second + 59);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(net.ShowingFormat());
    WaitUntil(second + 60.1);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(net.ShowingFormat(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, BannersShowOnlyWhenEnabled) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        net.Reset();
        // The bool is formatted as true or false, which is also how JSON writes it.
        AdsManager* ads = Start(fmt::format(R"("banner_isUse": {}, "banner_id": "banner")", enabled));
        ads->ShowBanner();
        EXPECT_EQ(net.IsBannerShown("banner"), enabled);
        // Called in the disabled pass too, where no banner is up: hiding must then change nothing.
        ads->HideBanner();
        EXPECT_FALSE(net.IsBannerShown("banner"));
    }
}

// A null configuration and a blocked one must end the same way. The blocked one switches the
// formats on, which shows that isBlockAds outweighs them.
TEST_F(AdsManagerTest, WithoutAConfigurationOrWithAdsBlockedNothingRuns) {
    const char* const kCases[] = {nullptr, R"("isBlockAds": true, "inter_isUse": true, "inter_id": "inter",
                                              "reward_isUse": true, "reward_id": "reward", "banner_isUse": true)"};
    for (const char* fields : kCases) {
        SCOPED_TRACE(fields ? "blocked" : "no configuration");
        net.Reset();
        std::vector<std::string> lines;
        engine::Log::SetCapture(&lines);
        // Create is called directly because Start cannot pass a null configuration. The log is
        // captured around this call alone, so the expected line has to be written during creation.
        AdsManager* ads = AdsManager::Create(fields ? Config(fields) : nullptr);
        engine::Log::SetCapture(nullptr);
        // Longer than the 1.5 s that Start waits, so an SDK that had been started would have been
        // noticed by now.
        Seconds(2);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Create <color=yellow>Ads config</color> SO"), lines.end());
        EXPECT_FALSE(net.IsInitialised());
        EXPECT_FALSE(ads->HasBanner() || ads->HasInterstitial() || ads->HasReward() || ads->HasOpenApp());
        ads->ShowReward();
        Frames(1);
        EXPECT_FALSE(net.ShowingFormat());
    }
}

TEST_F(AdsManagerTest, CallbacksRaiseTheirChannelsInTheSdksOrder) {
    // The configuration below names the same two paths. The manager raises the very objects loaded
    // here, which is how these listeners get to hear it.
    auto granted = LoadSource::LoadObject<Zav::Events::VoidEventChannelSO>("Events/Ads reward granted");
    auto failed = LoadSource::LoadObject<Zav::Events::VoidEventChannelSO>("Events/Ads reward failed");
    ASSERT_TRUE(granted && failed);
    std::vector<std::string> raised;
    granted->AddEvent([&] { raised.push_back("reward"); });
    failed->AddEvent([&] { raised.push_back("hidden"); });
    AdsManager* ads = Start(R"("reward_isUse": true, "reward_id": "reward",
                               "reward_OnAdReceivedRewardEvent": "Events/Ads reward granted",
                               "reward_OnAdHiddenEvent": "Events/Ads reward failed")");
    ads->ShowReward();
    Frames(1);
    EXPECT_TRUE(raised.empty()) << "displayed and revenue have no channel here";
    CloseShownAd();
    // The reward comes before the hidden event, and the hidden event follows even when the reward
    // was earned. A listener on both channels must therefore act on the grant first.
    EXPECT_EQ(raised, (std::vector<std::string>{"reward", "hidden"}));
    // The listeners hold a reference to the local list, and the channels are shared assets that
    // can outlive it.
    granted->RemoveAllEvents();
    failed->RemoveAllEvents();
}

TEST_F(AdsManagerTest, AnImpressionIsReportedWithItsRevenueOnlyWhenOnline) {
    using engine::sdk::Analytics;
    using engine::sdk::AnalyticsParameter;
    // The collection switch is global, so its old value is kept and put back at the end.
    bool wasCollecting = Analytics::IsAnalyticsCollectionEnabled();
    Analytics::SetAnalyticsCollectionEnabled(true);
    for (NetworkReachability reachability :
         {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::NotReachable}) {
        SCOPED_TRACE(engine::sdk::ToString(reachability));
        net.Reset();
        net.SetScript({1.0, kLatency, kRevenue});
        Reachability::SetOverride(reachability);
        std::vector<engine::sdk::AnalyticsRecord> records;
        Analytics::SetCapture(&records);
        AdsManager* ads = Start(R"("inter_isUse": true, "inter_id": "inter")");
        ads->ShowInterstitial();
        // Gives the ad time to go up and its revenue report time to arrive before the capture
        // ends.
        Frames(2);
        // Detached before either way out of the pass, since the capture points at a vector local
        // to it.
        Analytics::SetCapture(nullptr);
        if (reachability == NetworkReachability::NotReachable) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, "ad_impression");
        // The comparison covers the order of the parameters as well. The revenue travels as text,
        // here "0.0035".
        const std::vector<AnalyticsParameter> expected = {
            {"ad_platform", AdsTestNetwork::kPlatformName}, {"ad_source", AdsTestNetwork::kNetworkName},
            {"ad_unit_name", "inter"},                      {"ad_format", ""},
            {"value", fmt::format("{}", kRevenue)},         {"currency", "USD"},
        };
        EXPECT_EQ(records[0].parameters, expected);
    }
    Analytics::SetAnalyticsCollectionEnabled(wasCollecting);
}

TEST_F(AdsManagerTest, TheBootstrapKeepsTheManagerWithThePlatformsConfigurationAcrossScenes) {
    engine::GameObject* holder = World().CreateGameObject("Ads bootstrap");
    holder->AddComponent<Zav::AdMediation::Bootstrap>();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads);
    // The parent shows that the bootstrap placed the manager under its own object, so the two
    // cross the scene change together.
    EXPECT_EQ(ads->GetTransform()->Parent(), holder->GetTransform());
    World().ResetActiveScene("Next");
    Seconds(float(3 * kLatency));
    // Asserted before the pointer is used again: if the manager had been replaced, the old pointer
    // could not be followed.
    ASSERT_EQ(AdsManager::Instance(), ads) << "the same manager after the scene change";
    EXPECT_EQ(ads->Config()->Path(), Zav::AdMediation::AdsConfig::AssetName());
    EXPECT_TRUE(ads->HasReward()) << "the authored configuration loads rewarded ads";
    EXPECT_FALSE(net.CreativeDebuggerEnabled());
}

}  // namespace
