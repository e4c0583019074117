// The push-message service on a headless run: the token request on the persistent root, its callers,
// failure and the missing asset.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/sdk/Push.h"
#include "src/services/PushMessageManager.h"
#include "src/services/ServicesTypes.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::sdk::Push;
using Zav::AnalyticsLib::PushMessageManager;

// Every test here reads the captured log or steps frames. The push worker runs beside the frame
// loop, so results are awaited with FramesUntil and not expected after a fixed number of frames.
class PushMessageManagerTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        RegisterServicesTypes();
        // Capture starts before the base set-up, so lines logged while the runtime starts land in
        // logged too.
        engine::Log::SetCapture(&logged);
        GameRuntimeTest::SetUp();
    }
    void TearDown() override {
        // The log holds a pointer to a member of this fixture, so it is taken back before the
        // fixture is destroyed.
        engine::Log::SetCapture(nullptr);
        Push::Shutdown();
        // The scripted answer is static state; resetting it keeps one test's failure or delay out
        // of the next test.
        Push::ScriptTokenRequest({});
        GameRuntimeTest::TearDown();
    }
    // Steps frames, giving the push worker time, until done holds.
    template <class Done>
    bool FramesUntil(Done done) {
        return sdktest::PollUntil([&] {
            Frames(1);
            return done();
        });
    }
    bool Logged(const std::string& start) const {
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    std::vector<std::string> logged;
};

TEST_F(PushMessageManagerTest, TheTokenArrivesAndReachesEveryWaitingCaller) {
    Push::ScriptTokenRequest({std::nullopt, 0.05});
    PushMessageManager::Preload();
    PushMessageManager* push = PushMessageManager::Instance();
    ASSERT_NE(push, nullptr);
    std::vector<std::string> received;
    push->CheckAndGetToken([&](const std::string& token) { received.push_back(token); });
    // A null callback is allowed, and it must not disturb the caller already waiting.
    push->CheckAndGetToken(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return push->IsTokenReady(); }));
    // Two extra frames give a wrongly repeated callback time to show before the exact comparison
    // below.
    Frames(2);
    ASSERT_TRUE(push->UserToken().has_value());
    EXPECT_EQ(received, std::vector<std::string>{*push->UserToken()});
    EXPECT_EQ(sdktest::ReadLines(DataDir() / Push::kTokenFile), std::vector<std::string>{*push->UserToken()});

    // A caller that comes after the token is there hears at once.
    push->CheckAndGetToken([&](const std::string& token) { received.push_back(token); });
    // No frame is stepped after the call, so the callback must have run inside CheckAndGetToken,
    // taking the count from 1 to 2.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(PushMessageManagerTest, AFailedRequestLeavesTheTokenNotReadyAndCallersUncalled) {
    Push::ScriptTokenRequest({"SERVICE_NOT_AVAILABLE", 0});
    PushMessageManager* push = PushMessageManager::Instance();
    ASSERT_NE(push, nullptr);
    bool called = false;
    push->CheckAndGetToken([&](const std::string&) { called = true; });
    // Callers are not told of a failure, so the log line is the signal to wait for.
    ASSERT_TRUE(FramesUntil([&] { return Logged("Push messages: the token request failed"); }));
    Frames(3);
    EXPECT_FALSE(push->IsTokenReady());
    EXPECT_FALSE(push->UserToken().has_value());
    EXPECT_FALSE(called);
}

TEST_F(PushMessageManagerTest, AMissingSettingIsLoggedAndNoTokenRequested) {
    // An asset root with an empty resources folder makes the setting impossible to find.
    std::filesystem::path empty = DataDir() / "no assets";
    std::filesystem::create_directories(empty / "resources");
    engine::Resources::SetAssetRoot(empty.string());
    EXPECT_EQ(PushMessageManager::Instance(), nullptr);
    // The real root goes back before the checks.
    engine::Resources::SetAssetRoot(LB_TEST_ASSETS);
    EXPECT_TRUE(Logged("Missing Telvo setting SO in Resources folder"));
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / Push::kTokenFile));
}

}  // namespace
