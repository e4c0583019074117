// The push stand-in: a token request completed on the push worker, the token kept per install.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/sdk/KeptId.h"
#include "engine/sdk/Push.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace {

using engine::sdk::KeptId;
using engine::sdk::Push;

// Asks for push tokens as a game would, waits for the worker to complete each request, and checks
// the token against the file kept in the data folder. The worker and its script are static state
// shared by all tests, so the teardown stops the one and clears the other. Switching the data
// folder stands for another install, and a shutdown between two requests for a new run.
class PushTest : public ::testing::Test {
protected:
    void TearDown() override {
        Push::Shutdown();
        Push::ScriptTokenRequest({});
    }

    // One request, waited for as the game's frame loop would.
    static std::shared_ptr<const Push::TokenRequest> Request() {
        auto request = Push::GetTokenAsync();
        EXPECT_TRUE(sdktest::PollUntil([&] { return request->IsCompleted(); }));
        return request;
    }
    // A failed request has a null result. Returning an empty string then lets the caller's hex
    // check fail instead of reading through a null pointer.
    static std::string Token() {
        auto request = Request();
        EXPECT_FALSE(request->IsFaulted()) << request->Error();
        return request->Result() ? *request->Result() : std::string();
    }

    sdktest::DataFolders folders;
};

TEST_F(PushTest, TheSameInstallKeepsItsTokenAcrossRunsAndAnotherGetsItsOwn) {
    folders.Use("install");
    // No scripted error, only a delay of 0.02 seconds, so the request has to be waited for.
    Push::ScriptTokenRequest({std::nullopt, 0.02});
    std::string first = Token();
    EXPECT_TRUE(KeptId::IsHex(first, 2 * Push::kTokenBytes)) << first;
    // A new run of the same install: the worker starts afresh, only the data folder remains.
    Push::Shutdown();
    EXPECT_EQ(Token(), first);

    folders.Use("other install");
    std::string other = Token();
    EXPECT_TRUE(KeptId::IsHex(other, 2 * Push::kTokenBytes)) << other;
    EXPECT_NE(other, first);
}

TEST_F(PushTest, ABrokenTokenFileIsReplacedByAFreshToken) {
    std::filesystem::path dir = folders.Use("install");
    std::ofstream(dir / Push::kTokenFile) << "not a token\n";
    std::string token = Token();
    EXPECT_TRUE(KeptId::IsHex(token, 2 * Push::kTokenBytes)) << token;
    // The file must hold the new token as its only line: the broken text is replaced, not added
    // to.
    EXPECT_EQ(sdktest::ReadLines(dir / Push::kTokenFile), std::vector<std::string>{token});
}

TEST_F(PushTest, AFailedRequestCompletesWithAnErrorAndNoToken) {
    struct Case {
        const char* name;
        bool dataFolder;
        std::optional<std::string> failure;
    };
    // The first case fails because the script says so, the second has no scripted error and fails
    // for want of a data folder.
    const Case cases[] = {{"scripted", true, "SERVICE_NOT_AVAILABLE"}, {"no data folder", false, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path dir = folders.Use(c.name);
        if (!c.dataFolder) engine::Application::SetPersistentDataPath({});
        Push::ScriptTokenRequest({c.failure, 0});
        auto request = Request();
        EXPECT_TRUE(request->IsFaulted());
        EXPECT_EQ(request->Result(), nullptr);
        EXPECT_FALSE(request->Error().empty());
        // Only the scripted error has a text known in advance; for the other it is enough that
        // there is one.
        if (c.failure) {
            EXPECT_EQ(request->Error(), *c.failure);
        }
        // A failed request must not leave a token file behind, which a later request could take
        // for a kept token.
        EXPECT_FALSE(std::filesystem::exists(dir / Push::kTokenFile));
    }
}

}  // namespace
