/*
 * Reads the platform's reachability state and lets a routine wait on it; the wait polls the same
 * test that direct callers use, so both agree on what counts as online.
 */
#include "src/services/network/InternetManager.h"

#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/sdk/Reachability.h"

namespace Zav::Common {

bool InternetManager::IsInternetAvailable() {
    return engine::sdk::Reachability::Current() != engine::sdk::NetworkReachability::NotReachable;
}

void InternetManager::WaitInternet(engine::Behaviour* monoBehaviour, std::function<void()> callback) {
    if (!monoBehaviour) return;
    monoBehaviour->StartRoutine(IEWaitInternet(std::move(callback)));
}

engine::Routine InternetManager::IEWaitInternet(std::function<void()> callback) {
    co_await engine::WaitUntil{&InternetManager::IsInternetAvailable};
    if (callback) callback();
}

}  // namespace Zav::Common
