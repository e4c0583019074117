#pragma once

// A headless game run with the test ad network fresh for each test, the internet reachable unless a
// test says otherwise, and a fresh save record.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/resource/ConfigurationAsset.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/sdk/Reachability.h"
#include "src/core/save/LocalDataManager.h"
#include "src/services/AdsConfig.h"
#include "tests/game/GameStage.h"

namespace adstest {

using engine::sdk::AdFormat;
using engine::sdk::AdsTestNetwork;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

// Real seconds the test network takes to answer.
constexpr double kLatency = 0.5;
constexpr double kRevenue = 0.0035;

class AdsGameTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        gametest::GameStageTest::SetUp();
        net.Reset();
        net.SetScript({1.0, kLatency, kRevenue});
        Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        LocalDataManager::ResetForTests();
    }
    void TearDown() override {
        Reachability::SetOverride(std::nullopt);
        net.Reset();
        LocalDataManager::ResetForTests();
        gametest::GameStageTest::TearDown();
    }

    // A configuration from the given fields ("key": value, ...).
    static std::shared_ptr<Zav::AdMediation::AdsConfig> Config(const std::string& fields) {
        std::string text = fmt::format(R"({{"type": "AdsConfig", "sdkKey": "key"{}{}}})", fields.empty() ? "" : ", ",
                                       fields);
        return std::dynamic_pointer_cast<Zav::AdMediation::AdsConfig>(
            engine::ReadConfigurationAsset(text, "test ads config", Zav::AdMediation::AdsConfig::kTypeName));
    }
    // Runs frames until the game clock reaches t seconds.
    void WaitUntil(double t) {
        while (engine::Time::GetTime() < t) Frames(1);
    }
    // Waits out the shown ad's countdown and closes it.
    void CloseShownAd() {
        Seconds(float(AdsTestNetwork::kCloseDelaySeconds) + 0.1f);
        ASSERT_TRUE(net.Close());
        Frames(1);
    }

    AdsTestNetwork& net = AdsTestNetwork::Shared();
};

}  // namespace adstest
