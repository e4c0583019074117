// Opening other apps and store pages, with the launcher recording instead of opening anything.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/AppLauncher.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace {

using engine::sdk::AppLauncher;
using engine::sdk::AppLaunch;
using Kind = AppLaunch::Kind;

// Checks which app ids and addresses the launcher accepts, using a list of launches that it fills
// in place of opening anything. Installed apps come from a JSON file in a temporary data folder,
// which each test writes before it asks. Every test compares both the returned answer and the
// recorded launches, so a refusal must also leave the list empty.
class AppLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { AppLauncher::SetRecording(&launches_); }
    void TearDown() override { AppLauncher::SetRecording(nullptr); }

    // Each call replaces the whole file. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the launcher reads it.
    void WriteInstalled(const std::string& json) {
        std::ofstream(dataDir_ / AppLauncher::kInstalledAppsFile) << json;
    }

    sdktest::DataFolders folders_;
    // Initialised from folders_, so it has to stay declared after it.
    std::filesystem::path dataDir_ = folders_.Use("data");
    std::vector<AppLaunch> launches_;
};

TEST_F(AppLauncherTest, OnlyListedAppsLaunch) {
    // The 7 is not a string; it must be skipped without losing the entry after it.
    WriteInstalled(R"(["com.example.farm", 7, "com.example.trains"])");
    struct Case {
        std::string id;
        bool installed;
    };
    // Ids match only as a whole: neither the shorter "com.example" nor the longer
    // "com.example.farm2" counts as the listed farm app.
    const Case cases[] = {{"com.example.farm", true}, {"com.example.trains", true}, {"com.example", false},
                          {"com.example.farm2", false}, {"", false}};
    for (const Case& c : cases) {
        launches_.clear();
        EXPECT_EQ(AppLauncher::IsInstalled(c.id), c.installed) << c.id;
        EXPECT_EQ(AppLauncher::LaunchApp(c.id), c.installed) << c.id;
        std::vector<AppLaunch> expected;
        if (c.installed) expected.push_back({Kind::App, c.id});
        EXPECT_EQ(launches_, expected) << c.id;
    }
}

TEST_F(AppLauncherTest, WithoutAReadableListNothingIsInstalled) {
    EXPECT_FALSE(AppLauncher::IsInstalled("com.example.farm")) << "no file";
    // Valid JSON that is not an array, an array that is never closed, and text that is not JSON at
    // all.
    for (const char* json : {R"({"apps": ["com.example.farm"]})", "[\"com.example.farm\"", "com.example.farm"}) {
        WriteInstalled(json);
        EXPECT_FALSE(AppLauncher::LaunchApp("com.example.farm")) << json;
    }
    EXPECT_TRUE(launches_.empty());
}

TEST_F(AppLauncherTest, OnlyWebPagesOpen) {
    // Only http and https are opened. Even the market: scheme, which Android uses for store pages,
    // is refused; a store page has to be given as a web address.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.farm", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example.farm", false},
    };
    for (auto [url, opens] : cases) {
        launches_.clear();
        EXPECT_EQ(AppLauncher::OpenUrl(url), opens) << url;
        std::vector<AppLaunch> expected;
        if (opens) expected.push_back({Kind::Url, url});
        EXPECT_EQ(launches_, expected) << url;
    }
}

}  // namespace
