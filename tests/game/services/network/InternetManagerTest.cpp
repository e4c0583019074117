// Whether the internet is there, and the wait that resumes when it comes back.
#include <gtest/gtest.h>

#include "src/services/network/InternetManager.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;
using Zav::Common::InternetManager;

// Reachability is overridden, so no real network is needed; the base fixture starts each test
// reachable and clears the override at the end.
class InternetManagerTest : public networktest::NetworkRuntimeTest {};

TEST_F(InternetManagerTest, MobileDataAndLocalNetworksBothCount) {
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (auto [reachability, available] : cases) {
        Reachability::SetOverride(reachability);
        EXPECT_EQ(InternetManager::IsInternetAvailable(), available) << engine::sdk::ToString(reachability);
    }
}

TEST_F(InternetManagerTest, TheWaitCallsBackInTheFirstFrameAfterTheConnectionReturns) {
    SetReachable(false);
    int calls = 0;
    InternetManager::WaitInternet(host, [&] { ++calls; });
    // Thirty frames offline must pass without a call, which shows that the wait neither gives up
    // nor reports early.
    Frames(30);
    EXPECT_EQ(calls, 0);
    SetReachable(true);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(InternetManagerTest, WithTheInternetThereTheWaitCallsBackAtOnce) {
    int calls = 0;
    InternetManager::WaitInternet(host, [&] { ++calls; });
    // No frame has been stepped, so the callback ran inside WaitInternet itself.
    EXPECT_EQ(calls, 1);
    InternetManager::WaitInternet(host, nullptr);
    // The callback is valid and the internet is there, yet without a host it must not run, so the
    // count stays at 1.
    InternetManager::WaitInternet(nullptr, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1) << "no behaviour, no wait";
}

}  // namespace
