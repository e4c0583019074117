#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/sdk/Analytics.h"

namespace Zav::Common {

// The first scene's start-up: fixes the program-wide settings, makes the persistent root, waits for the
// analytics SDK's dependency check, starts the analytics and push services and opens the next scene.
class FirstSceneInit : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "FirstSceneInit";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    engine::Event<>& OnSetup() { return onSetup; }
    bool IsDone() const { return check_->done.load(); }

    // The scene opened when start-up is done; empty opens none.
    std::string nextScene;

protected:
    void Start() override;

private:
    // Written by the SDK's worker thread, read by the main thread once per frame. Shared, so a check
    // that completes after this behaviour is gone writes into live memory.
    struct DependencyCheck {
        std::atomic<bool> done{false};
        std::atomic<engine::sdk::DependencyStatus> status{engine::sdk::DependencyStatus::UnavailableOther};
    };

    engine::Routine FinishStartUp();
    static void ReportDependencies(engine::sdk::DependencyStatus status);

    engine::Event<> onSetup;
    std::shared_ptr<DependencyCheck> check_ = std::make_shared<DependencyCheck>();
};

}  // namespace Zav::Common
