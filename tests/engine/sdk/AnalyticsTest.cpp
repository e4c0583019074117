// The analytics stand-in: the dependency check on its worker thread, JSON lines in the data folder, the
// collection switch and the kept install id.
#include <atomic>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/KeptId.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace {

using engine::sdk::Analytics;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsRecord;
using engine::sdk::DependencyStatus;
using engine::sdk::KeptId;

// Runs the analytics calls against temporary data folders and checks the files they leave, the
// records they hand to a capture list, and the status a worker thread reports. Analytics keeps its
// settings in static state, so each test turns collection on and points the capture at its own
// list, and the teardown undoes both. Checks that end on the worker write into a shared outcome,
// which the test polls until a flag is set.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::SetAnalyticsCollectionEnabled(true);
        Analytics::SetCapture(&sent);
    }
    // Shutdown comes first, so that a check still waiting is dropped before its script is cleared.
    // The capture must be detached because the list it points to dies with the fixture.
    void TearDown() override {
        Analytics::Shutdown();
        Analytics::ScriptDependencyCheck({});
        Analytics::SetCapture(nullptr);
        Analytics::SetAnalyticsCollectionEnabled(false);
    }

    // What a caller sees of one check: the status and the thread it arrived on, published by a flag.
    struct Outcome {
        // Set last with release order and read with acquire, so a reader that sees true also sees
        // the two plain fields below.
        std::atomic<bool> done{false};
        // Starts as a failure, so an outcome that was never filled in cannot pass for Available.
        DependencyStatus status = DependencyStatus::UnavailableOther;
        std::thread::id thread;
    };
    // The callback holds its own share of the outcome, so the worker can still write to it if the
    // test has already given up waiting.
    static void Check(const std::shared_ptr<Outcome>& outcome) {
        Analytics::CheckAndFixDependenciesAsync([outcome](DependencyStatus status) {
            outcome->status = status;
            outcome->thread = std::this_thread::get_id();
            outcome->done.store(true, std::memory_order_release);
        });
    }

    sdktest::DataFolders folders;
    std::vector<AnalyticsRecord> sent;
};

TEST_F(AnalyticsTest, EventsAndPropertiesLandInTheDataFolderAsJsonLines) {
    std::filesystem::path dir = folders.Use("install");
    // The keys are not in alphabetical order, and one has no value, so both the order and the null
    // can be checked in the output.
    std::vector<AnalyticsParameter> params{{"level_id", "2_1"}, {"accummulated_count", std::nullopt}, {"a", "x"}};
    Analytics::LogEvent("level_end", params);
    Analytics::SetUserProperty("favourite", "windmill");

    std::vector<std::string> lines = sdktest::ReadLines(dir / Analytics::kEventFile);
    ASSERT_EQ(lines.size(), 2u);
    // ordered_json keeps the keys as written. The plain json type would sort them into a,
    // accummulated_count, level_id and hide a change of order.
    auto event = nlohmann::ordered_json::parse(lines[0]);
    auto property = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(event["event"], "level_end");
    std::vector<std::string> keys;
    for (auto& [key, value] : event["params"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "accummulated_count", "a"}));
    EXPECT_EQ(event["params"]["level_id"], "2_1");
    EXPECT_TRUE(event["params"]["accummulated_count"].is_null());
    EXPECT_EQ(property["user_property"], "favourite");
    EXPECT_EQ(property["value"], "windmill");
    // An ISO 8601 time in UTC, with exactly three digits of milliseconds and a closing Z.
    std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (auto* line : {&event, &property}) {
        EXPECT_TRUE(std::regex_match((*line)["t"].get<std::string>(), iso)) << (*line)["t"];
        EXPECT_EQ((*line)["install"], Analytics::AppInstanceId());
    }
}

TEST_F(AnalyticsTest, TheEventFilesStayBoundedAndKeepTheNewestEvents) {
    std::filesystem::path dir = folders.Use("long use");
    // Makes every line longer than 400 bytes, so the 3000 events come to more than 1,200,000
    // bytes.
    const std::string padding(400, 'x');
    constexpr int kEvents = 3000;  // about four times what one file holds
    for (int i = 0; i < kEvents; ++i) {
        std::vector<AnalyticsParameter> params{{"n", std::to_string(i)}, {"pad", padding}};
        Analytics::LogEvent("play", params);
    }
    uintmax_t total = 0;
    for (const char* name : {Analytics::kEventFile, Analytics::kOlderEventFile}) {
        // This overload throws if the file is missing, so the loop also proves that the older file
        // was made.
        uintmax_t size = std::filesystem::file_size(dir / name);
        // The 1024 bytes on top leave room for a last line that crosses the limit.
        EXPECT_LE(size, Analytics::kMaxEventFileBytes + 1024) << name;
        total += size;
    }
    // Together the two files hold more than one may, so starting a new file did not throw away all
    // the older events.
    EXPECT_GT(total, Analytics::kMaxEventFileBytes);
    std::vector<std::string> lines = sdktest::ReadLines(dir / Analytics::kEventFile);
    ASSERT_FALSE(lines.empty());
    // The last line must be event 2999, so it is old events that are dropped and not new ones.
    EXPECT_EQ(nlohmann::json::parse(lines.back())["params"]["n"], std::to_string(kEvents - 1));
}

TEST_F(AnalyticsTest, NothingIsWrittenWithCollectionOffOrWithoutADataFolder) {
    struct Case {
        const char* name;
        bool collection;
        bool dataFolder;
        bool sent;
    };
    // The two cases differ in what the capture sees: with collection off nothing is sent at all,
    // while without a data folder the event is sent but has nowhere to be written.
    for (const Case& c : {Case{"collection off", false, true, false}, Case{"no data folder", true, false, true}}) {
        SCOPED_TRACE(c.name);
        sent.clear();
        std::filesystem::path dir = folders.Use(c.name);
        if (!c.dataFolder) engine::Application::SetPersistentDataPath({});
        Analytics::SetAnalyticsCollectionEnabled(c.collection);
        Analytics::LogEvent("level_1");
        Analytics::SetUserProperty("age", "5");
        EXPECT_FALSE(std::filesystem::exists(dir / Analytics::kEventFile));
        // Joining an empty folder and the file name gives the bare name, which would land in the
        // working directory. Nothing may be written there either.
        EXPECT_FALSE(std::filesystem::exists(Analytics::kEventFile));
        EXPECT_EQ(!sent.empty(), c.sent);
    }
}

TEST_F(AnalyticsTest, TheInstallIdIsRandomHexKeptPerDataFolder) {
    folders.Use("first");
    std::string first = Analytics::AppInstanceId();
    // Each byte is written as two hex digits, hence twice the byte count.
    EXPECT_TRUE(KeptId::IsHex(first, 2 * Analytics::kInstallIdBytes)) << first;
    folders.Use("second");
    std::string second = Analytics::AppInstanceId();
    EXPECT_TRUE(KeptId::IsHex(second, 2 * Analytics::kInstallIdBytes)) << second;
    EXPECT_NE(second, first);
    // Going back to the first folder must bring back the first id, so it is read from the folder
    // and not merely remembered from the last call.
    folders.Use("first");
    EXPECT_EQ(Analytics::AppInstanceId(), first);
    engine::Application::SetPersistentDataPath({});
    EXPECT_EQ(Analytics::AppInstanceId(), "");
}

TEST_F(AnalyticsTest, TheDependencyCheckReportsOnAWorkerThreadThatTheCallerPolls) {
    struct Case {
        const char* name;
        const char* dataFolder;  // under the test's root; null for no data path
        // Left empty, the real check runs; with a value, the check reports that value instead.
        std::optional<DependencyStatus> scripted;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {"writable folder", "data", std::nullopt, DependencyStatus::Available},
        {"missing folder is made", "not/yet/there", std::nullopt, DependencyStatus::Available},
        {"no data path", nullptr, std::nullopt, DependencyStatus::UnavailableMissing},
        {"scripted failure", "data", DependencyStatus::UnavailablePermission, DependencyStatus::UnavailablePermission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path dir = c.dataFolder ? folders.Root() / c.dataFolder : std::filesystem::path();
        engine::Application::SetPersistentDataPath(dir.string());
        Analytics::ScriptDependencyCheck({c.scripted, 0.02});
        auto outcome = std::make_shared<Outcome>();
        Check(outcome);
        // The callback comes on another thread, so the test waits for the flag before it reads the
        // other fields.
        ASSERT_TRUE(sdktest::PollUntil([&] { return outcome->done.load(std::memory_order_acquire); }));
        EXPECT_EQ(outcome->status, c.expected) << engine::sdk::ToString(outcome->status);
        EXPECT_NE(outcome->thread, std::this_thread::get_id());
        // The check makes missing folders, including the nested "not/yet/there". With no data path
        // dir is empty, which is not a directory.
        EXPECT_EQ(std::filesystem::is_directory(dir), c.dataFolder != nullptr);
    }
}

TEST_F(AnalyticsTest, ShutdownDropsAWaitingCheckAndLaterChecksStillRun) {
    folders.Use("data");
    // With a delay of 30 seconds the check is sure to be still waiting when Shutdown is called.
    Analytics::ScriptDependencyCheck({DependencyStatus::Available, 30.0});
    auto dropped = std::make_shared<Outcome>();
    Check(dropped);
    Analytics::Shutdown();
    EXPECT_FALSE(dropped->done);

    Analytics::ScriptDependencyCheck({});
    auto later = std::make_shared<Outcome>();
    Check(later);
    ASSERT_TRUE(sdktest::PollUntil([&] { return later->done.load(std::memory_order_acquire); }));
    EXPECT_EQ(later->status, DependencyStatus::Available);
    // Running a new check must not revive the dropped one.
    EXPECT_FALSE(dropped->done);
}

}  // namespace
