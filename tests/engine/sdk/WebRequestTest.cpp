// Downloads against a loopback server started by each test, and where downloads may be written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdk/WebRequest.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/engine/sdk/WebRequestTestServer.h"

namespace {

namespace fs = std::filesystem;
using engine::sdk::WebRequest;
using Result = WebRequest::Result;
using sdktest::WebRequestTestServer;

// A body big enough to arrive in several pieces.
std::string Body() {
    // The loop stops at the first whole line that reaches 200000 bytes, which makes 200006 bytes.
    // The content is the same on each call, so tests can compare a download with a fresh Body().
    std::string body;
    for (int i = 0; body.size() < 200000; ++i) body += "brick " + std::to_string(i) + "\n";
    return body;
}

// Gives up after PollUntil's ten seconds. Callers assert on it, because the result stays
// InProgress until the request is done.
bool WaitDone(const WebRequest& request) {
    return sdktest::PollUntil([&] { return request.IsDone(); });
}

// Binary mode keeps the bytes as they were written. A file that can't be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WebRequestTest : public ::testing::Test {
protected:
    // The order of these members matters: dataDir_ is initialised by calling folders_.Use, which
    // also sets the data path the downloads use. Destruction runs backwards, so the server thread
    // is joined before the folders are removed.
    sdktest::DataFolders folders_;
    fs::path dataDir_ = folders_.Use("data");
    // Only /slow holds back its second half. A path that isn't listed here, such as /gone, is
    // answered with 404.
    WebRequestTestServer server_{{{"/news", {200, "OK", Body(), false}},
                                  {"/slow", {200, "OK", Body(), true}},
                                  {"/hidden", {403, "Forbidden", "no", false}}}};
};

TEST_F(WebRequestTest, ATransferCaughtHalfWayReportsPartialProgressThenTheWholeBody) {
    auto request = WebRequest::Get(server_.Url("/slow"));
    // The server sends 100003 of the 200006 bytes and then waits for Release, so the count reaches
    // half and can't go further. That makes the checks below independent of timing.
    ASSERT_TRUE(sdktest::PollUntil([&] { return request->DownloadedBytes() >= Body().size() / 2; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::InProgress);
    EXPECT_GT(request->DownloadProgress(), 0.f);
    EXPECT_LT(request->DownloadProgress(), 1.f);
    EXPECT_TRUE(request->Data().empty()) << "the body is only readable once done";
    // This has to come before the wait: the server thread sleeps until released, and WaitDone
    // would run into its time limit.
    server_.Release();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), Body());
    EXPECT_EQ(request->DownloadProgress(), 1.f);
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(WebRequestTest, FailuresNameTheirCause) {
    struct Case {
        std::string url;
        Result result;
        long status;
        std::string errorPart;
    };
    // A status of 0 goes with the cases where no HTTP response arrives: the refused port, the
    // schemes other than http and https, and the URL without a host. An HTTP error status is a
    // ProtocolError, and its message carries the status line.
    const Case cases[] = {
        {server_.Url("/gone"), Result::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {server_.Url("/hidden"), Result::ProtocolError, 403, "HTTP/1.1 403 Forbidden"},
        {WebRequestTestServer::RefusingUrl(), Result::ConnectionError, 0, ""},
        {"file:///etc/passwd", Result::ConnectionError, 0, "http"},
        {"ftp://127.0.0.1/file", Result::ConnectionError, 0, "http"},
        {"http://", Result::ConnectionError, 0, "http"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        ASSERT_TRUE(WaitDone(*request)) << c.url;
        EXPECT_EQ(request->GetResult(), c.result) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.status) << c.url;
        EXPECT_FALSE(request->Error().empty()) << c.url;
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << c.url << ": " << request->Error();
    }
}

TEST(WebRequestUrlTest, OnlyWebAddressesCount) {
    const std::pair<const char*, bool> cases[] = {{"http://a.example/x", true}, {"HTTPS://a.example", true},
                                                  {"https://", false},          {"file:///tmp/x", false},
                                                  {"javascript:alert(1)", false}, {"", false}};
    for (auto [url, web] : cases) EXPECT_EQ(WebRequest::IsWebUrl(url), web) << url;
}

TEST_F(WebRequestTest, ADownloadToAFileAppearsOnlyWhenItSucceeds) {
    // The data folder starts out empty, so success also shows that the missing videos folder was
    // created on the way.
    auto saved = WebRequest::GetToFile(server_.Url("/news"), "videos/intro.bin");
    ASSERT_TRUE(WaitDone(*saved));
    ASSERT_EQ(saved->GetResult(), Result::Success) << saved->Error();
    EXPECT_EQ(saved->FilePath(), dataDir_ / "videos/intro.bin");
    EXPECT_EQ(ReadFile(dataDir_ / "videos/intro.bin"), Body());
    EXPECT_TRUE(saved->Data().empty()) << "a file download keeps nothing in memory";

    // The 404 reply has a body of its own, which must not end up under the final name nor stay
    // behind in the .part file.
    auto failed = WebRequest::GetToFile(server_.Url("/gone"), "videos/gone.bin");
    ASSERT_TRUE(WaitDone(*failed));
    EXPECT_EQ(failed->GetResult(), Result::ProtocolError);
    EXPECT_FALSE(fs::exists(dataDir_ / "videos/gone.bin"));
    EXPECT_FALSE(fs::exists(dataDir_ / "videos/gone.bin.part"));
}

TEST_F(WebRequestTest, ADownloadNeverWritesOutsideTheDataFolder) {
    fs::path outside = folders_.Root() / "outside";
    fs::create_directories(outside);
    // The link lies inside the data folder but leads to its sibling, so comparing path text alone
    // would accept link/escape.bin.
    fs::create_directory_symlink(outside, dataDir_ / "link");
    // The last path steps into a and then up twice, which comes to ../escape.bin, a file beside
    // the data folder.
    for (std::string shortPath : {"../escape.bin", "/tmp/escape.bin", "link/escape.bin", "a/../../escape.bin"}) {
        auto request = WebRequest::GetToFile(server_.Url("/news"), shortPath);
        ASSERT_TRUE(WaitDone(*request)) << shortPath;
        EXPECT_EQ(request->GetResult(), Result::DataProcessingError) << shortPath;
    }
    // The result alone doesn't show that nothing was written before the refusal, so the places the
    // paths lead to are checked too.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(folders_.Root() / "escape.bin"));
}

TEST_F(WebRequestTest, ShortPathsResolveOnlyInsideTheDataFolder) {
    fs::create_directories(dataDir_ / "inner");
    fs::create_directory_symlink(dataDir_ / "inner", dataDir_ / "inside-link");
    fs::create_directory_symlink(fs::temp_directory_path(), dataDir_ / "outside-link");
    // Any ".." is refused, even in a/../b.txt, which would come out inside the folder. A link is
    // judged by where it leads, and a path ending in a slash names no file.
    const std::pair<const char*, bool> cases[] = {
        {"save.txt", true},           {"a/b/c.png", true},       {"./save.txt", true},
        {"inside-link/x.txt", true},  {"", false},               {"/etc/passwd", false},
        {"../save.txt", false},       {"a/../b.txt", false},     {"videos/", false},
        {"outside-link/x.txt", false}, {"..", false},
    };
    for (auto [shortPath, accepted] : cases) {
        auto resolved = WebRequest::ResolveDataPath(dataDir_, shortPath);
        EXPECT_EQ(resolved.has_value(), accepted) << shortPath;
        if (resolved) {
            // An accepted path is tidied as text only: ./save.txt loses its dot, while
            // inside-link/x.txt keeps the link's name instead of its target's.
            EXPECT_EQ(*resolved, (dataDir_ / shortPath).lexically_normal()) << shortPath;
        }
    }
    // Without a data folder there is nothing to resolve against, so even the name accepted above
    // is refused.
    EXPECT_FALSE(WebRequest::ResolveDataPath("", "save.txt").has_value());
}

TEST_F(WebRequestTest, DroppingARunningRequestStopsItsTransfer) {
    auto request = WebRequest::Get(server_.Url("/slow"));
    // Waiting for the first bytes makes sure a transfer is really under way when the request is
    // dropped.
    ASSERT_TRUE(sdktest::PollUntil([&] { return request->DownloadedBytes() > 0; }));
    // The server still holds the rest back: the request must abort rather than wait for it.
    request.reset();
    // The server answers one connection at a time and is still held in the first answer, so this
    // request waits its turn until Release lets the server finish with the dropped connection.
    auto next = WebRequest::Get(server_.Url("/news"));
    server_.Release();
    ASSERT_TRUE(WaitDone(*next));
    EXPECT_EQ(next->GetResult(), Result::Success);
}

}  // namespace
