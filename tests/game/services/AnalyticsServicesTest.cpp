// The analytics services: the game's level and session events, the shared library's switches and ad
// events, on a capture of what reaches the analytics SDK and of the log.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resource/ConfigurationAsset.h"
#include "engine/sdk/Analytics.h"
#include "src/services/GAManager.h"
#include "src/services/GAManagerCustom.h"
#include "src/services/ServicesTypes.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::sdk::Analytics;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsRecord;
using Zav::AnalyticsLib::GAManager;

// Collection on, nothing written (no data folder), the SDK's records and the log captured.
class AnalyticsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered first, because Setting reads an asset by its type name.
        RegisterServicesTypes();
        engine::Application::SetPersistentDataPath({});
        Analytics::SetAnalyticsCollectionEnabled(true);
        Analytics::SetCapture(&sent);
        engine::Log::SetCapture(&logged);
    }
    void TearDown() override {
        // The captures point at members of the fixture, so they are detached before those are
        // destroyed.
        engine::Log::SetCapture(nullptr);
        Analytics::SetCapture(nullptr);
        Analytics::SetAnalyticsCollectionEnabled(false);
    }

    // Lists user properties along with events, in the order sent, because the capture holds both
    // kinds.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const AnalyticsRecord& r : sent) names.push_back(r.name);
        return names;
    }
    // Matches a whole line, colour tags included; part of a line does not count.
    bool Logged(const std::string& line) const {
        return std::find(logged.begin(), logged.end(), line) != logged.end();
    }
    // A "GA setting" asset read from authored text.
    static std::shared_ptr<GAManager> Setting(bool debug, bool sendTracking) {
        std::string text = std::string(R"({"type": "GAManager", "debug": )") + (debug ? "true" : "false") +
                           R"(, "sendTracking": )" + (sendTracking ? "true" : "false") + "}";
        // Yields null when the text cannot be read as a GAManager, so callers check the result
        // before using it.
        return std::dynamic_pointer_cast<GAManager>(engine::ReadConfigurationAsset(text, "test", GAManager::kTypeName));
    }

    // Grows through the whole test. A test that loops over cases clears it, and the log where it
    // looks there, at the start of each pass.
    std::vector<AnalyticsRecord> sent;
    std::vector<std::string> logged;
};

// Pairs each call with the full list of names it sends, in order. Numbers are joined by
// underscores without padding, so session 10 and 12 give "session_10_12". Ending or quitting sends
// a general event first and then ones with the numbers in their names; a quit sends two of those,
// with and without the session.
TEST_F(AnalyticsServicesTest, TheGamesEventsAreNamedByLevelAndSession) {
    struct Case {
        std::function<void(GAManagerCustom&)> call;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {[](GAManagerCustom& ga) { ga.TrackLevel(4); }, {"level_4"}},
        {[](GAManagerCustom& ga) { ga.TrackSession(3, 0); }, {"session_3_0"}},
        {[](GAManagerCustom& ga) { ga.TrackSession(3, 2); }, {"session_3_2"}},
        {[](GAManagerCustom& ga) { ga.TrackSession(10, 12); }, {"session_10_12"}},
        {[](GAManagerCustom& ga) { ga.TrackPos_inter(1, 2); }, {"inter_pos_1_2"}},
        {[](GAManagerCustom& ga) { ga.TrackShow_Inter(1, 2); }, {"inter_show_1_2"}},
        {[](GAManagerCustom& ga) { ga.TrackPos_Reward(1, 2); }, {"reward_pos_1_2"}},
        {[](GAManagerCustom& ga) { ga.TrackShow_reward(1, 2); }, {"reward_show_1_2"}},
        {[](GAManagerCustom& ga) { ga.TrackSessionEnd(5, 3, "n", "g", "d", "s", "l"); },
         {"level_end", "end_session_5_3"}},
        {[](GAManagerCustom& ga) { ga.TrackLevelEnd(5, "n", "g", "d", "s", "l"); }, {"level_end", "end_level_5"}},
        {[](GAManagerCustom& ga) { ga.TrackLevelQuit(5, 3, "n", "g", "d", "s", "l"); },
         {"level_quit", "quit_level_5_3", "quit_level_5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.front());
        sent.clear();
        logged.clear();
        // The same instance serves all the cases, so only the clearing above keeps their records
        // apart.
        c.call(*GAManagerCustom::Instance());
        EXPECT_EQ(SentNames(), c.events);
        // Every event is logged; the game's service has no switch to silence it.
        for (const std::string& name : c.events) EXPECT_TRUE(Logged(GAManager::kEventLogPrefix + name)) << name;
        // Starts at the second event, because the first one of an end or a quit carries
        // parameters, which the next test checks. The ones that follow must be bare. For a call
        // that sends a single event the loop does not run.
        for (size_t i = 1; i < sent.size(); ++i) EXPECT_TRUE(sent[i].parameters.empty()) << sent[i].name;
    }
}

// The three calls fill the same parameter list and differ only in level_id: with a session it is
// "2_1" for level 2, session 1, without one it is "2".
TEST_F(AnalyticsServicesTest, LevelEndAndQuitCarrySevenParametersInOrderWithANullCount) {
    struct Case {
        std::function<void(GAManagerCustom&)> call;
        std::string levelId;
    };
    const Case cases[] = {
        {[](GAManagerCustom& ga) { ga.TrackSessionEnd(2, 1, "House", "build", "easy", "30", "menu"); }, "2_1"},
        {[](GAManagerCustom& ga) { ga.TrackLevelEnd(2, "House", "build", "easy", "30", "menu"); }, "2"},
        {[](GAManagerCustom& ga) { ga.TrackLevelQuit(2, 1, "House", "build", "easy", "30", "menu"); }, "2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        sent.clear();
        c.call(*GAManagerCustom::Instance());
        ASSERT_FALSE(sent.empty());
        // The comparison is by position, so reordering the parameters fails it. The count is
        // present but has no value, which is not the same as leaving it out: the list must still
        // have seven entries.
        std::vector<AnalyticsParameter> expected{
            {"level_id", c.levelId}, {"level_name", "House"}, {"level_genre", "build"}, {"level_difficulty", "easy"},
            {"level_score", "30"},   {"location", "menu"},    {"accummulated_count", std::nullopt}};
        EXPECT_EQ(sent.front().parameters, expected);
    }
}

TEST_F(AnalyticsServicesTest, TheGamesServiceSwitchesCollectionOnWhenMade) {
    // Set-up has switched collection on, so it is turned off first; otherwise the check below
    // would pass whatever the constructor did.
    Analytics::SetAnalyticsCollectionEnabled(false);
    // A separate object rather than the shared instance, so that the constructor is sure to run
    // here, with the log captured.
    GAManagerCustom ga;
    EXPECT_TRUE(Analytics::IsAnalyticsCollectionEnabled());
    EXPECT_TRUE(Logged("Init GA"));
    ga.SetUserProperties("age", "4");
    // Making the service sends no record of its own; the one found here is the property.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, AnalyticsRecord::Kind::UserProperty);
    EXPECT_EQ(sent[0].value, "4");
    // Events of this service are logged, but its user properties are not.
    EXPECT_FALSE(Logged("<color=blue>GA properties:</color> age_4"));
}

// Runs all four combinations to show that the flags are independent: debug decides only what is
// logged, sendTracking only what is sent. With debug on and tracking off, both lines are logged
// and nothing reaches the SDK.
TEST_F(AnalyticsServicesTest, DebugLogsAndSendTrackingSends) {
    struct Case {
        bool debug;
        bool sendTracking;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "debug " << c.debug << ", sendTracking " << c.sendTracking);
        sent.clear();
        logged.clear();
        std::shared_ptr<GAManager> ga = Setting(c.debug, c.sendTracking);
        ASSERT_NE(ga, nullptr);
        // The position is passed first and the network second, but the name has them the other way
        // round: "end" and "admob" give "inter_show_admob_end".
        ga->TrackShowInterAds("end", "admob");
        ga->SetUserProperties("age", "4");
        EXPECT_EQ(Logged("<color=yellow>GA log:</color> inter_show_admob_end"), c.debug);
        EXPECT_EQ(Logged("<color=blue>GA properties:</color> age_4"), c.debug);
        // Stays empty when tracking is off, so the comparison then demands that neither the event
        // nor the property was sent.
        std::vector<std::string> expected;
        if (c.sendTracking) expected = {"inter_show_admob_end", "age"};
        EXPECT_EQ(SentNames(), expected);
    }
}

// Covers how each name is put together. The prefix tells the format: inter, rv or ri. Where a
// network is given it stands before the position, so "home" and "max" become
// "inter_show_max_home"; click events have neither.
TEST_F(AnalyticsServicesTest, TheAdEventsPutNetworkBeforePosition) {
    struct Case {
        std::function<void(GAManager&)> call;
        const char* event;
    };
    const Case cases[] = {
        {[](GAManager& ga) { ga.TrackPosInterAds("home"); }, "inter_pos_home"},
        {[](GAManager& ga) { ga.TrackShowInterAds("home", "max"); }, "inter_show_max_home"},
        {[](GAManager& ga) { ga.TrackClickInterAds(); }, "inter_click"},
        {[](GAManager& ga) { ga.TrackDisplayRewardVideoAds("shop"); }, "rv_display_shop"},
        {[](GAManager& ga) { ga.TrackShowRewardVideoAds("shop", "max"); }, "rv_show_max_shop"},
        {[](GAManager& ga) { ga.TrackClickVideoRewardAds(); }, "rv_click"},
        {[](GAManager& ga) { ga.TrackPosRewardInterAds("shop"); }, "ri_pos_shop"},
        {[](GAManager& ga) { ga.TrackShowRewardInterAds("shop"); }, "ri_show_shop"},
    };
    std::shared_ptr<GAManager> ga = Setting(true, true);
    ASSERT_NE(ga, nullptr);
    for (const Case& c : cases) {
        sent.clear();
        c.call(*ga);
        // Compares the whole list, so a call that sent a second event would fail too.
        EXPECT_EQ(SentNames(), std::vector<std::string>{c.event});
    }
}

// The parameter is passed by pointer and may be null; the event is then still sent, with an empty
// list.
TEST_F(AnalyticsServicesTest, OneParameterOrNone) {
    std::shared_ptr<GAManager> ga = Setting(false, true);
    ASSERT_NE(ga, nullptr);
    AnalyticsParameter where{"where", "menu"};
    ga->LogEvent("with", &where);
    ga->LogEvent("without", nullptr);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].parameters, std::vector<AnalyticsParameter>{where});
    EXPECT_TRUE(sent[1].parameters.empty());
}

// Needs the full game runtime, unlike the tests above, because the service is fetched as an
// authored asset instead of being read from a string.
class AnalyticsSettingTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        // Comes before the runtime starts, so the asset's type is already known when something
        // loads it.
        RegisterServicesTypes();
        GameRuntimeTest::SetUp();
    }
};

TEST_F(AnalyticsSettingTest, TheServiceIsTheGaSettingAsset) {
    GAManager* ga = GAManager::Instance();
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ga->Path(), GAManager::AssetName);
    // A second call returns the same object, so state set through one caller is seen by the
    // others.
    EXPECT_EQ(GAManager::Instance(), ga);
}

}  // namespace
