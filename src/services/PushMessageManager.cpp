/*
 * Obtains the push registration token in the background and hands it to whoever waits for it.
 * Instance() loads the settings asset and starts RequestToken on the persistent root; that routine
 * stores the token and raises isTokenReady. CheckAndGetToken starts a separate routine that waits
 * for this flag and then calls back, so callers may ask before or after the token arrives.
 */
#include "src/services/PushMessageManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Push.h"
#include "src/core/DDOL.h"
#include "src/core/zav/LoadSource.h"

namespace Zav::AnalyticsLib {

using Zav::Common::DDOL;

std::shared_ptr<PushMessageManager> PushMessageManager::instance;

PushMessageManager* PushMessageManager::Instance() {
    // host_ is filled only once a root was found, so a set-up that failed for lack of a root is
    // also tried again here.
    if (!instance || !instance->host_) InitializeTelvo();
    return instance.get();
}

void PushMessageManager::CheckAndGetToken(std::function<void(const std::string&)> onTokenReady) {
    DDOL* root = DDOL::Instance();
    if (!root) {
        engine::Log::Error("Push messages: no persistent root to wait for the token on");
        return;
    }
    root->StartRoutine(WaitForToken(std::move(onTokenReady)));
}

void PushMessageManager::InitializeTelvo() {
    instance = Zav::Common::LoadSource::LoadObject<PushMessageManager>(AssetName);
    if (!instance) {
        engine::Log::Error("Missing Telvo setting SO in Resources folder");
        return;
    }
    DDOL* root = DDOL::Instance();
    if (!root) {
        engine::Log::Error("Push messages: no persistent root to request the token on");
        return;
    }
    instance->host_ = engine::Ref<DDOL>(root);
    // Passing the shared pointer keeps the asset alive while the routine is suspended, even if
    // instance is replaced meanwhile.
    root->StartRoutine(RequestToken(instance));
}

engine::Routine PushMessageManager::RequestToken(std::shared_ptr<PushMessageManager> self) {
    // A repeated set-up starts as not ready, so waiters hold on until the new request has
    // answered.
    self->isTokenReady = false;
    std::shared_ptr<const engine::sdk::Push::TokenRequest> request = engine::sdk::Push::GetTokenAsync();
    // Named, not a temporary: g++ 12 destroys a braced temporary's captures twice inside co_await.
    engine::WaitUntil completed{[request] { return request->IsCompleted(); }};
    co_await completed;
    const std::string* token = request->Result();
    if (!token) {
        engine::Log::Error("Push messages: the token request failed: {}", request->Error());
        co_return;
    }
    // The token is stored before the flag is raised: WaitForToken dereferences userToken as soon
    // as isTokenReady is true.
    self->userToken = *token;
    self->isTokenReady = true;
}

engine::Routine PushMessageManager::WaitForToken(std::function<void(const std::string&)> onTokenReady) {
    engine::WaitUntil ready{[this] { return isTokenReady; }};
    co_await ready;
    if (onTokenReady) onTokenReady(*userToken);
}

}  // namespace Zav::AnalyticsLib
