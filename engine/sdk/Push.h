#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/AsyncResult.h"

namespace engine::sdk {

// The push-messaging SDK's stand-in. The registration token is this install's: random hex made on the
// first request and kept in the data folder, so every later run of the same install gets the same one.
// Requests complete on the push worker thread; everything here is called from the main thread.
class Push {
public:
    using TokenRequest = AsyncResult<std::string>;

    // File in Application::PersistentDataPath() that keeps the token.
    static constexpr const char* kTokenFile = "push_token";
    // Random bytes in a token (twice as many hex digits).
    static constexpr size_t kTokenBytes = 32;

    // What tests make the next requests do: fail with this message, after this many seconds (real
    // time). The default script is the real request with no added delay.
    struct TokenScript {
        std::optional<std::string> failure;
        double delaySeconds = 0;
    };

    // Starts a token request. It fails when there is no data folder to keep the token in, when the
    // token cannot be written there, or when the script says so.
    static std::shared_ptr<const TokenRequest> GetTokenAsync();
    static void ScriptTokenRequest(TokenScript script);
    // Drops requests still waiting (they never complete) and joins the worker; called at shutdown
    // and between tests.
    static void Shutdown();
};

}  // namespace engine::sdk
