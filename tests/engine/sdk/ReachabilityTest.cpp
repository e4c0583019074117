// What the game is told about the network: the interfaces' answer, unless a test or --offline overrides it.
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdk/Reachability.h"

namespace {

using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

class ReachabilityTest : public ::testing::Test {
protected:
    // The override is set through static calls and so outlives the fixture object. Clearing it
    // after each test keeps one test's value from reaching the next.
    void TearDown() override { Reachability::SetOverride(std::nullopt); }
};

TEST_F(ReachabilityTest, AnOverrideIsReportedUntilCleared) {
    const NetworkReachability values[] = {NetworkReachability::NotReachable,
                                          NetworkReachability::ReachableViaCarrierDataNetwork,
                                          NetworkReachability::ReachableViaLocalAreaNetwork};
    for (NetworkReachability value : values) {
        Reachability::SetOverride(value);
        EXPECT_EQ(Reachability::Current(), value) << engine::sdk::ToString(value);
    }
    // An empty optional means no override at all, unlike an override of NotReachable, so from here
    // the answer depends on the machine running the test.
    Reachability::SetOverride(std::nullopt);
    // A desktop has no carrier network: the interfaces give one of the other two.
    EXPECT_NE(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ReachabilityTest, TheOfflineFlagReportsNotReachable) {
    // Starting from the opposite answer shows that ForceOffline wins over an override already in
    // place, and that the result doesn't come from a machine without a network.
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::ForceOffline();
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
}

TEST_F(ReachabilityTest, EveryValueHasItsOwnName) {
    // A set drops duplicates, so two values sharing a name would leave fewer than three entries.
    std::set<std::string> names;
    for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                       NetworkReachability::ReachableViaLocalAreaNetwork})
        names.insert(engine::sdk::ToString(value));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::string(engine::sdk::ToString(NetworkReachability::NotReachable)), "Not reachable");
}

}  // namespace
