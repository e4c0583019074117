// The local test-ad network: loads with latency, fill and scripted failures, full-screen ads that
// close only after their countdown, banners, and the overlay that takes the screen while an ad shows.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsDispatcher.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;
using namespace engine::sdk;

// Seconds between a request and its answer, handed to the network through SetScript. The unit
// tests drive the network's clock themselves by passing absolute times to Poll, while the tests
// with a Runtime let its frames do the polling. 0.5 is exact in binary, so a sum such as 1 +
// kLatency hits the due time without rounding.
constexpr double kLatency = 0.5;
// SetUp and TearDown both walk this list. A format left out of it would write nothing to the log.
const AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// Writes every callback of every format as "<format> <event> <unit>[ <detail>]".
class AdsTestNetworkTest : public ::testing::Test {
protected:
    // The network is one shared object, so state from an earlier test is cleared first. The script
    // holds fill rate, latency and revenue per impression, in that order. The listeners added here
    // survive later calls to Reset, which is why tests can reset between their cases and still
    // read the log.
    void SetUp() override {
        net.Reset();
        net.SetScript({1.0, kLatency, 0.25});
        for (AdFormat f : kFormats) Record(f);
    }
    // Each listener holds a pointer to this fixture, while the network outlives it. Without the
    // removal, a callback in a later test would write to the log of a destroyed fixture.
    void TearDown() override {
        for (AdFormat f : kFormats) {
            AdsEvents& e = net.Events(f);
            e.OnAdLoadedEvent.RemoveAllListeners();
            e.OnAdLoadFailedEvent.RemoveAllListeners();
            e.OnAdDisplayedEvent.RemoveAllListeners();
            e.OnAdDisplayFailedEvent.RemoveAllListeners();
            e.OnAdClickedEvent.RemoveAllListeners();
            e.OnAdRevenuePaidEvent.RemoveAllListeners();
            e.OnAdHiddenEvent.RemoveAllListeners();
            e.OnAdReceivedRewardEvent.RemoveAllListeners();
        }
        net.OnSdkInitializedEvent.RemoveAllListeners();
        net.Reset();
    }

    // The listeners copy note, and with it the format's name, so they stay usable after this
    // method has returned.
    void Record(AdFormat f) {
        AdsEvents& e = net.Events(f);
        std::string name = ToString(f);
        // The space before the detail is added only when there is one: "Rewarded loaded u" has no
        // trailing blank, while a failure reads "Rewarded load failed u NoFill".
        auto note = [this, name](const char* what, const std::string& id, std::string detail = {}) {
            log.push_back(fmt::format("{} {} {}{}", name, what, id, detail.empty() ? "" : " " + detail));
        };
        e.OnAdLoadedEvent.AddListener([=](const std::string& id, const AdsInfo&) { note("loaded", id); });
        e.OnAdLoadFailedEvent.AddListener(
            [=](const std::string& id, const AdsError& error) { note("load failed", id, ToString(error.code)); });
        e.OnAdDisplayedEvent.AddListener([=](const std::string& id, const AdsInfo&) { note("displayed", id); });
        e.OnAdDisplayFailedEvent.AddListener([=](const std::string& id, const AdsError& error, const AdsInfo&) {
            note("display failed", id, ToString(error.code));
        });
        e.OnAdClickedEvent.AddListener([=](const std::string& id, const AdsInfo&) { note("clicked", id); });
        e.OnAdRevenuePaidEvent.AddListener([=](const std::string& id, const AdsInfo&) { note("revenue", id); });
        e.OnAdHiddenEvent.AddListener([=](const std::string& id, const AdsInfo&) { note("hidden", id); });
        e.OnAdReceivedRewardEvent.AddListener(
            [=](const std::string& id, const AdsReward&, const AdsInfo&) { note("reward", id); });
    }

    // Initialises at time 0; the SDK is ready once its latency has passed.
    void Initialise() {
        net.Initialise("key");
        net.Poll(kLatency);
        // A failed ASSERT leaves only this helper, so the calling test would still carry on.
        ASSERT_TRUE(net.IsInitialised());
    }
    // Loads a unit at now and polls until its result is in.
    void LoadAt(double now, AdFormat f, const std::string& id) {
        // Polling first moves the network's clock to now, so the load is stamped with that time
        // and its answer falls due exactly at the last poll below.
        net.Poll(now);
        net.Load(f, id);
        net.Poll(now + kLatency);
    }
    // Empties the log as it returns it, so each expectation sees only what happened since the
    // previous call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    AdsTestNetwork& net = AdsTestNetwork::Shared();
    std::vector<std::string> log;
};

TEST_F(AdsTestNetworkTest, ALoadAnswersAfterItsLatencyAsTheScriptSays) {
    struct Case {
        const char* name;
        double fillRate;
        int scriptedFailures;
        bool ready;
        const char* callback;
    };
    // The last case has a fill rate of 1.0 and still fails: a scripted failure is decided ahead of
    // the fill rate.
    const Case cases[] = {
        {"fills", 1.0, 0, true, "Interstitial loaded unit"},
        {"never fills", 0.0, 0, false, "Interstitial load failed unit NoFill"},
        {"scripted failure before the fill", 1.0, 1, false, "Interstitial load failed unit ScriptedFailure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.Reset();
        net.SetScript({c.fillRate, kLatency, 0.25});
        // A count of 0, as in the first two cases, scripts no failure.
        net.FailNextLoads(AdFormat::Interstitial, c.scriptedFailures);
        Initialise();
        net.Poll(1);
        net.Load(AdFormat::Interstitial, "unit");
        // This is time 1.45, just short of the answer due at 1.5.
        net.Poll(1 + kLatency * 0.9);
        EXPECT_TRUE(log.empty()) << "nothing before the latency has passed";
        EXPECT_FALSE(net.IsReady(AdFormat::Interstitial, "unit"));
        // A poll at exactly the due time is enough to deliver the answer; it need not be later.
        net.Poll(1 + kLatency);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{c.callback});
        EXPECT_EQ(net.IsReady(AdFormat::Interstitial, "unit"), c.ready);
        // The request is recorded for the failing cases too, since the history holds what was
        // asked for and not what was filled.
        ASSERT_FALSE(net.Requests().empty());
        const AdsRequest& request = net.Requests().back();
        EXPECT_EQ(request.adUnitId, "unit");
        // The request keeps the time of the Load call, 1, rather than the 1.5 at which it was
        // answered.
        EXPECT_DOUBLE_EQ(request.time, 1);
        // The test sets neither the child flag nor the rating, so both must come with the request
        // as the network builds it.
        EXPECT_TRUE(request.childDirected);
        EXPECT_EQ(request.maxContentRating, AdContentRating::G);
    }
}

TEST_F(AdsTestNetworkTest, LoadsBeforeInitialisationFailAndSendNoRequest) {
    // Initialise() is not called here. The caller still hears of the failure through the usual
    // callback, but no request may be recorded.
    net.Load(AdFormat::Rewarded, "unit");
    net.Poll(kLatency);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Rewarded load failed unit NotInitialised"});
    EXPECT_TRUE(net.Requests().empty());
}

TEST_F(AdsTestNetworkTest, AFullScreenAdClosesOnlyAfterItsCountdownAndMustBeLoadedAgain) {
    struct Case {
        AdFormat format;
        std::vector<std::string> onClose;
    };
    const Case cases[] = {
        {AdFormat::Interstitial, {"Interstitial hidden u"}},
        {AdFormat::Rewarded, {"Rewarded reward u", "Rewarded hidden u"}},
        {AdFormat::AppOpen, {"App open hidden u"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.format));
        net.Reset();
        net.SetScript({1.0, kLatency, 0.25});
        Initialise();
        LoadAt(1, c.format, "u");
        TakeLog();
        // LoadAt(1, ...) leaves the clock at 1.5, so the ad goes up at 1.5 and its countdown runs
        // from there, not from the poll at 2 that follows.
        net.Show(c.format, "u", "level_2");
        net.Poll(2);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{fmt::format("{} displayed u", ToString(c.format)),
                                                       fmt::format("{} revenue u", ToString(c.format))}));
        ASSERT_EQ(net.ShowingFormat(), c.format);
        // The most recent impression must carry the placement given to Show and the 0.25 from the
        // script.
        const AdsInfo& impression = net.Impressions().back();
        EXPECT_EQ(impression.networkName, AdsTestNetwork::kNetworkName);
        EXPECT_EQ(impression.adUnitIdentifier, "u");
        EXPECT_EQ(impression.placement, "level_2");
        EXPECT_DOUBLE_EQ(impression.revenue, 0.25);

        // A tenth of a second before the countdown ends, Close must refuse and leave the ad up;
        // the later success shows that the early attempt did no harm.
        net.Poll(1.5 + AdsTestNetwork::kCloseDelaySeconds - 0.1);
        EXPECT_FALSE(net.Close()) << "the close button is not up yet";
        net.Poll(1.5 + AdsTestNetwork::kCloseDelaySeconds);
        EXPECT_TRUE(net.Close());
        net.Poll(7);
        EXPECT_EQ(TakeLog(), c.onClose);
        EXPECT_FALSE(net.ShowingFormat());
        // Showing uses up the loaded ad, so the same unit needs a new Load before it can be shown
        // again.
        EXPECT_FALSE(net.IsReady(c.format, "u"));
    }
}

TEST_F(AdsTestNetworkTest, AShowThatCannotPlayReportsWhy) {
    struct Case {
        const char* name;
        bool load;
        bool otherShowing;
        int scriptedFailures;
        const char* callback;
    };
    // In the second case the interstitial is loaded while the rewarded ad is up. The expected
    // AlreadyShowing, rather than NotReady, shows that loading goes on behind an ad on screen.
    const Case cases[] = {
        {"not loaded", false, false, 0, "Interstitial display failed u NotReady"},
        {"another ad on screen", true, true, 0, "Interstitial display failed u AlreadyShowing"},
        {"scripted failure", true, false, 1, "Interstitial display failed u ScriptedFailure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.Reset();
        net.SetScript({1.0, kLatency, 0.25});
        Initialise();
        if (c.otherShowing) {
            LoadAt(1, AdFormat::Rewarded, "other");
            net.Show(AdFormat::Rewarded, "other");
        }
        if (c.load) LoadAt(2, AdFormat::Interstitial, "u");
        // Set after the load, so that it is the Show below that meets the scripted failure. The
        // other cases pass 0 and script nothing.
        net.FailNextShows(AdFormat::Interstitial, c.scriptedFailures);
        // Drops the load results and, where another ad is up, its displayed and revenue lines,
        // leaving only the answer to the Show below.
        TakeLog();
        net.Show(AdFormat::Interstitial, "u");
        net.Poll(3);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{c.callback});
        // With another ad on screen the rewarded one keeps its place; in the other cases nothing
        // is showing.
        EXPECT_NE(net.ShowingFormat(), AdFormat::Interstitial);
    }
}

TEST_F(AdsTestNetworkTest, ABannerCountsAnImpressionEachTimeItIsShownLoaded) {
    Initialise();
    // Creating a banner also starts its load, so no Load call is needed. The clock stands at 0.5
    // here, and the answer is due at 1.0, the time of the next poll.
    net.CreateBanner("b", BannerPosition::TopCenter);
    net.Poll(kLatency * 2);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Banner loaded b"});
    EXPECT_TRUE(net.Impressions().empty()) << "created, never shown";
    EXPECT_FALSE(net.ClickBanner("b")) << "a hidden banner cannot be tapped";

    net.ShowBanner("b");
    // The tap is accepted straight after ShowBanner, with no poll between. The log below still
    // puts the revenue of the showing ahead of the click.
    EXPECT_TRUE(net.ClickBanner("b"));
    net.Poll(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Banner revenue b", "Banner clicked b"}));

    net.HideBanner("b");
    EXPECT_FALSE(net.IsBannerShown("b"));
    // The banner is still loaded after hiding, so showing it again counts a second impression
    // without another "loaded" line.
    net.ShowBanner("b");
    EXPECT_TRUE(net.IsBannerShown("b"));
    net.Poll(3);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Banner revenue b"});
}

TEST_F(AdsTestNetworkTest, ABannerThatDidNotFillAsksAgainLater) {
    Initialise();
    // Must come before CreateBanner, because that call starts the load that is meant to fail.
    net.FailNextLoads(AdFormat::Banner, 1);
    net.CreateBanner("b", BannerPosition::BottomCenter);
    net.Poll(kLatency * 2);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Banner load failed b ScriptedFailure"});
    // The load fails at 1.0, so the retry is due kBannerRetrySeconds after that. This poll starts
    // it, and the next one, a latency later, brings its answer.
    net.Poll(kLatency * 2 + AdsTestNetwork::kBannerRetrySeconds);
    net.Poll(kLatency * 3 + AdsTestNetwork::kBannerRetrySeconds);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Banner loaded b"});
}

TEST_F(AdsTestNetworkTest, WhatACallbackAsksForWaitsForTheNextPoll) {
    // With no fill and no latency, each load fails as soon as it can be answered. That is the case
    // in which a listener that loads again could feed the same poll endlessly.
    net.SetScript({0.0, 0.0, 0.25});
    Initialise();
    // Asking again at once after every failure must not keep one poll going for ever.
    ListenerToken retry = net.Events(AdFormat::AppOpen)
                              .OnAdLoadFailedEvent.AddListener(
                                  [this](const std::string& id, const AdsError&) { net.Load(AdFormat::AppOpen, id); });
    net.Load(AdFormat::AppOpen, "u");
    net.Poll(1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"App open load failed u NoFill"});
    // The load asked for inside the first failure is answered here, and only once: one poll, one
    // failure, although the listener has asked again by now.
    net.Poll(1.1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"App open load failed u NoFill"});
    net.Events(AdFormat::AppOpen).OnAdLoadFailedEvent.RemoveListener(retry);
}

// Neither run closes its ad or calls Reset. The Runtime is destroyed at the end of each pass with
// the ad still up, and the second pass must initialise, load and show as if nothing were left
// over.
TEST_F(AdsTestNetworkTest, AnAdLeftOnScreenWhenARunEndsDoesNotBlockTheNextRun) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Runtime runtime;
        ASSERT_TRUE(runtime.Open(Runtime::Options::Headless(LB_TEST_ASSETS)));
        net.Initialise("key");
        // This is 60 steps, one second at 60 steps a second and so twice the latency. The steps
        // themselves poll the network; the test never calls Poll.
        for (int i = 0; i < 2 * kLatency * 60; ++i) runtime.Step();
        net.Load(AdFormat::Rewarded, "u");
        for (int i = 0; i < 2 * kLatency * 60; ++i) runtime.Step();
        ASSERT_TRUE(net.IsReady(AdFormat::Rewarded, "u"));
        net.Show(AdFormat::Rewarded, "u");
        runtime.Step();
        EXPECT_EQ(net.ShowingFormat(), AdFormat::Rewarded);
    }
}

// The overlay in a running engine: it takes every touch, and its close button comes up after the
// countdown and closes the ad.
class AdsOverlayTest : public AdsTestNetworkTest {
protected:
    void SetUp() override {
        // The base class resets the network and attaches the log before the runtime opens, so no
        // frame can run with state from an earlier test.
        AdsTestNetworkTest::SetUp();
        ASSERT_TRUE(runtime.Open(Runtime::Options::Headless(LB_TEST_ASSETS)));
        World& world = runtime.GetWorld();
        GameObject* canvas = world.CreateGameObject("Game canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
        GameObject* play = world.CreateGameObject("Play", canvas->GetTransform(), true);
        // As large as the 1920 by 1080 screen the tests assume, so a tap in the middle counts as a
        // game tap unless something lies in front.
        play->GetRectTransform()->SetSizeDelta({1920, 1080});
        play->AddComponent<Image>();
        play->AddComponent<Button>()->OnClick().AddListener([this] { ++gameTaps; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step();
    }
    // Press and release are queued together and handled within one frame, so the effects of the
    // tap can be checked as soon as this returns.
    void Tap(glm::vec2 at) {
        runtime.Events().QueuePointerDown(at);
        runtime.Events().QueuePointerUp(at);
        Frames(1);
    }
    // Asks the object's own canvas for its place on screen, so a test can tap a button without
    // knowing the overlay's layout.
    glm::vec2 ScreenCenter(GameObject* object) {
        return object->GetComponentInParent<Canvas>()->ScreenRect(object->GetRectTransform()).Center();
    }

    // A member, so it is destroyed only after TearDown has run: the network is reset while the
    // world that holds the overlay still exists.
    Runtime runtime;
    int gameTaps = 0;
};

TEST_F(AdsOverlayTest, AShownAdTakesEveryTouchUntilItsCloseButtonClosesIt) {
    const glm::vec2 middle{960, 540};
    // Proves that the button is reachable. Without this tap, an unchanged count under the ad would
    // say nothing.
    Tap(middle);
    ASSERT_EQ(gameTaps, 1) << "the game's button takes taps while no ad shows";

    net.Initialise("key");
    // About 36 frames, where the latency of 0.5 seconds needs 30; the extra ones keep the wait
    // clear of rounding at the boundary.
    Frames(int((kLatency + 0.1) * 60));
    net.Load(AdFormat::Interstitial, "u");
    Frames(int((kLatency + 0.1) * 60));
    ASSERT_TRUE(net.IsReady(AdFormat::Interstitial, "u"));
    ASSERT_TRUE(runtime.GetWorld().Find(AdsDispatcher::kObjectName)) << "the network polls itself";
    net.Show(AdFormat::Interstitial, "u");
    Frames(1);
    // Drops the loaded, displayed and revenue lines, so that only the tap's own event is compared
    // below.
    TakeLog();

    Tap(middle);
    EXPECT_EQ(gameTaps, 1) << "the ad is in front of the game";
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Interstitial clicked u"});

    GameObject* close = runtime.GetWorld().Find("Close");
    EXPECT_FALSE(close) << "no close button during the countdown";
    // The cast cuts off a part frame, and the one added makes sure the countdown has run out.
    Frames(int(AdsTestNetwork::kCloseDelaySeconds * 60) + 1);
    close = runtime.GetWorld().Find("Close");
    ASSERT_TRUE(close);
    // The ad is closed through a real pointer tap here rather than by calling Close, so the
    // button's wiring is tested too.
    Tap(ScreenCenter(close));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Interstitial hidden u"});
    EXPECT_FALSE(net.ShowingFormat());
    Frames(1);
    Tap(middle);
    EXPECT_EQ(gameTaps, 2) << "touches reach the game again";
}

TEST_F(AdsOverlayTest, AShownBannerIsAThinStripAtItsEdge) {
    struct Case {
        BannerPosition position;
        float centreY;  // screen pixels, y down
    };
    // Y runs downwards, so a strip at the top has its centre half its height below 0, and one at
    // the bottom half its height above 1080. A strip 100 pixels high would be centred at 50 and
    // 1030.
    const Case cases[] = {{BannerPosition::TopCenter, AdsOverlay::kBannerHeight / 2},
                          {BannerPosition::BottomCenter, 1080 - AdsOverlay::kBannerHeight / 2}};
    net.Initialise("key");
    Frames(int((kLatency + 0.1) * 60));
    for (const Case& c : cases) {
        // Each position gets its own id, so the second banner is a new one and not the first one
        // moved.
        std::string id = fmt::format("banner {}", static_cast<int>(c.position));
        net.CreateBanner(id, c.position);
        net.ShowBanner(id);
        // One frame is far shorter than the latency, so the strip has to be in place before the
        // banner's load is answered.
        Frames(1);
        GameObject* banner = net.BannerObject(id);
        ASSERT_TRUE(banner);
        GameObject* strip = banner->GetTransform()->Find("Strip")->GetGameObject();
        Rect onScreen = banner->GetComponent<Canvas>()->ScreenRect(strip->GetRectTransform());
        EXPECT_NEAR(onScreen.Center().y, c.centreY, 1);
        EXPECT_NEAR(onScreen.Center().x, 960, 1);
        // At most 108 pixels, a tenth of the screen's height.
        EXPECT_LE(onScreen.height, 1080 * 0.1f) << "thin, leaving the play area free";
        net.HideBanner(id);
        // Hiding switches the object off and does not destroy it, so the pointer taken above can
        // still be read.
        EXPECT_FALSE(banner->ActiveSelf());
    }
}

}  // namespace
