#include "src/core/FirstSceneInit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "src/core/DDOL.h"
#include "src/services/GAManager.h"
#include "src/services/PushMessageManager.h"

namespace Zav::Common {
namespace {

constexpr int kFrameRate = 120;

}  // namespace

void FirstSceneInit::Reflect(engine::Reflector& r) { r.Field("nextScene", nextScene); }

void FirstSceneInit::Start() {
    engine::Application::SetTargetFrameRate(kFrameRate);
    // The engine's input follows one pointer (the first touch), so multi-touch is already off, and it
    // has no usage analytics or performance reporting of its own to switch off.
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    DDOL::Instance();
    onSetup.Invoke();
    std::shared_ptr<DependencyCheck> check = check_;
    engine::sdk::Analytics::CheckAndFixDependenciesAsync([check](engine::sdk::DependencyStatus status) {
        check->status.store(status);
        check->done.store(true);
    });
    StartRoutine(FinishStartUp());
}

void FirstSceneInit::ReportDependencies(engine::sdk::DependencyStatus status) {
    engine::Log::Info("Analytics dependencies: {}", engine::sdk::ToString(status));
    if (status != engine::sdk::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: {}", engine::sdk::ToString(status));
        return;
    }
    engine::sdk::Analytics::AppInstanceId();
}

engine::Routine FirstSceneInit::FinishStartUp() {
    std::shared_ptr<DependencyCheck> check = check_;
    // Named rather than a temporary: g++ 12 destroys a lambda's captures twice when the lambda sits in a
    // co_await temporary.
    engine::WaitUntil done{[check] { return check->done.load(); }};
    co_await done;
    // The worker only stores the status; it is reported here, on the main thread.
    ReportDependencies(check->status.load());
    Zav::AnalyticsLib::GAManager::Preload();
    Zav::AnalyticsLib::PushMessageManager::Preload();
    if (nextScene.empty()) co_return;
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(nextScene);
}

}  // namespace Zav::Common
