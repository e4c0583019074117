#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resource/Asset.h"
#include "engine/routine/Routine.h"

namespace Zav::Common {
class DDOL;
}

namespace Zav::AnalyticsLib {

// Registers the install with the push-messaging SDK and keeps its registration token. The token
// routine runs on the persistent root, so scene changes do not stop it.
class PushMessageManager : public engine::Asset {
public:
    static constexpr const char* kTypeName = "PushMessageManager";
    const char* TypeName() const override { return kTypeName; }

    static constexpr const char* AssetName = "Telvo setting";

    // The "Telvo setting" asset; setting it up starts the token request. It is set up again when
    // none is held or the persistent root its routine ran on is gone (a torn-down world). Null,
    // after an error line, while the asset cannot be loaded.
    static PushMessageManager* Instance();
    // Only makes sure the service is set up.
    static void Preload() { Instance(); }

    // The registration token; empty until it has been received.
    const std::optional<std::string>& UserToken() const { return userToken; }
    bool IsTokenReady() const { return isTokenReady; }

    // Waits on the persistent root, testing once per frame, until the token is ready, then calls
    // onTokenReady with it (when set). Never calls it if the token request failed.
    void CheckAndGetToken(std::function<void(const std::string&)> onTokenReady);

private:
    static void InitializeTelvo();
    static engine::Routine RequestToken(std::shared_ptr<PushMessageManager> self);
    // Runs on the persistent root, which never outlives the asset that started it.
    engine::Routine WaitForToken(std::function<void(const std::string&)> onTokenReady);

    static std::shared_ptr<PushMessageManager> instance;

    std::optional<std::string> userToken;
    bool isTokenReady = false;
    // The root the token routine runs on.
    engine::Ref<Zav::Common::DDOL> host_;
};

}  // namespace Zav::AnalyticsLib
