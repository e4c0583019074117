#pragma once

// A headless game run for the network services and widgets: their types registered, a behaviour to
// run routines on, the network reported reachable unless a test says otherwise, and the app launcher
// recording instead of opening anything.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AppLauncher.h"
#include "engine/sdk/Reachability.h"
#include "src/services/network/NetworkTypes.h"
#include "src/ui/widgets/WidgetTypes.h"
#include "tests/game/GameTestSupport.h"

namespace networktest {

// Runs the routines a test starts.
class RoutineHost : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "RoutineHost";
    const char* TypeName() const override { return kTypeName; }
};

class NetworkRuntimeTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        RegisterNetworkTypes();
        RegisterWidgetTypes();
        SetReachable(true);
        engine::sdk::AppLauncher::SetRecording(&launches);
        host = World().CreateGameObject("Host")->AddComponent<RoutineHost>();
    }
    void TearDown() override {
        engine::sdk::Reachability::SetOverride(std::nullopt);
        engine::sdk::AppLauncher::SetRecording(nullptr);
        GameRuntimeTest::TearDown();
    }

    static void SetReachable(bool reachable) {
        using engine::sdk::NetworkReachability;
        engine::sdk::Reachability::SetOverride(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
    }
    // Steps frames, giving worker threads real time, until done holds; false after the limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    RoutineHost* host = nullptr;
    std::vector<engine::sdk::AppLaunch> launches;
};

}  // namespace networktest
