/*
 * Hands out the push token as an asynchronous result. A call on the main thread copies the
 * script's failure and the data folder into a job for one shared worker, and that job settles the
 * request the caller already holds.
 */
#include "engine/sdk/Push.h"

#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/sdk/KeptId.h"
#include "engine/core/Worker.h"

namespace engine::sdk {
namespace {

struct PushState {
    Push::TokenScript script;
    Worker worker;
};

// Function-local static, so the script and the worker are built on first use, whichever public
// method comes first.
PushState& TokenState() {
    static PushState state;
    return state;
}

// Runs on the worker thread, with copies of everything it needs taken on the main thread.
void RequestToken(Push::TokenRequest& request, const std::filesystem::path& dataDir,
                  const std::optional<std::string>& failure) {
    // A scripted failure comes before the real checks, so no token file is touched then.
    if (failure) return request.Fail(*failure);
    if (dataDir.empty()) return request.Fail("no data folder to keep the push token in");
    std::optional<std::string> token = KeptId::LoadOrMake(dataDir, Push::kTokenFile, Push::kTokenBytes);
    if (!token) return request.Fail("cannot keep the push token in " + dataDir.string());
    request.Complete(std::move(*token));
}

}  // namespace

std::shared_ptr<const Push::TokenRequest> Push::GetTokenAsync() {
    auto request = std::make_shared<TokenRequest>();
    PushState& state = TokenState();
    std::filesystem::path dataDir = Application::PersistentDataPath();
    std::optional<std::string> failure = state.script.failure;
    // The job holds its own reference to the request, which therefore outlives a caller that drops
    // its handle early.
    bool posted = state.worker.Post([request, dataDir, failure] { RequestToken(*request, dataDir, failure); },
                                    state.script.delaySeconds);
    if (!posted) request->Fail("no thread for the push token request");
    return request;
}

void Push::ScriptTokenRequest(TokenScript script) { TokenState().script = std::move(script); }

void Push::Shutdown() { TokenState().worker.Stop(); }

}  // namespace engine::sdk
