// Files kept under the data folder, and downloads of texts, videos and pictures on a real headless run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "src/services/network/FileLib.h"
#include "tests/engine/sdk/WebRequestTestServer.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = Zav::Common::FileLib::Bytes;
using Zav::Common::FileLib;

// Copies the characters without a terminating zero, so "kept" becomes exactly four bytes.
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A 3 x 2 picture with every pixel different, alpha included.
std::shared_ptr<engine::Sprite> Picture() {
    // Six values for 3 x 2 pixels. As all differ, a flipped row or column shows up, and 0xff123456
    // has four different bytes, so swapped channels show up too.
    std::vector<uint32_t> pixels = {0xff0000ffu, 0x80ff00ffu, 0xff00ff00u, 0x40ffffffu, 0xff123456u, 0x00000000u};
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(3, 2, pixels), {0, 0});
}

class FileLibTest : public networktest::NetworkRuntimeTest {};

TEST_F(FileLibTest, FilesAreSavedLoadedCopiedAndDeletedByShortPath) {
    // The test never creates the videos folder, nor copies further down, so saving and copying
    // have to make missing folders themselves.
    FileLib::SaveFileOnDisk("videos/intro.bin", ToBytes("first"));
    EXPECT_TRUE(FileLib::CheckFileOnDisk("videos/intro.bin"));
    FileLib::SaveFileOnDisk("videos/intro.bin", ToBytes("second"));
    EXPECT_EQ(FileLib::LoadFileOnDisk("videos/intro.bin"), ToBytes("second")) << "saving replaces the file";

    FileLib::SaveFileOnDisk("kept.bin", ToBytes("kept"));
    // Unlike saving, copying does not replace: kept.bin already exists and must keep its own
    // content.
    FileLib::CopyFile("videos/intro.bin", "kept.bin");
    FileLib::CopyFile("videos/intro.bin", "copies/intro.bin");
    EXPECT_EQ(FileLib::LoadFileOnDisk("kept.bin"), ToBytes("kept")) << "an existing destination stays";
    EXPECT_EQ(FileLib::LoadFileOnDisk("copies/intro.bin"), ToBytes("second"));

    FileLib::DeleteFile("videos/intro.bin");
    EXPECT_FALSE(FileLib::CheckFileOnDisk("videos/intro.bin"));
    // A missing file gives no value, which a caller can tell apart from an empty file.
    EXPECT_EQ(FileLib::LoadFileOnDisk("videos/intro.bin"), std::nullopt);
    EXPECT_EQ(FileLib::ConvertShortPathToFullPath("copies/intro.bin"), DataDir().string() + "/copies/intro.bin");
}

TEST_F(FileLibTest, ShortPathsNeverReachOutsideTheDataFolder) {
    // The folder is a sibling whose name begins with the data folder's full name, as in /tmp/run
    // and /tmp/run-outside. A check that merely compares the start of the strings would take it
    // for a path inside.
    fs::path outside = DataDir().string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    // This path looks as if it stays inside the data folder; only resolving the link shows that it
    // leads out.
    fs::create_directory_symlink(outside, DataDir() / "link");
    FileLib::SaveFileOnDisk("inside.txt", ToBytes("inside"));
    std::vector<std::string> lines;
    engine::Log::SetCapture(&lines);
    // Three ways out: climbing with "..", an absolute path, and a link that lies inside the data
    // folder.
    for (std::string escape : {"../" + outside.filename().string() + "/secret.txt", outside.string() + "/secret.txt",
                               std::string("link/secret.txt")}) {
        // A refused path comes back as an empty string, so callers must check for it before using
        // the result.
        EXPECT_EQ(FileLib::ConvertShortPathToFullPath(escape), "") << escape;
        EXPECT_FALSE(FileLib::CheckFileOnDisk(escape)) << escape;
        EXPECT_EQ(FileLib::LoadFileOnDisk(escape), std::nullopt) << escape;
        FileLib::SaveFileOnDisk(escape, ToBytes("overwritten"));
        // The outside path is tried both as the destination and as the source of a copy.
        FileLib::CopyFile("inside.txt", escape);
        FileLib::CopyFile(escape, "stolen.txt");
        FileLib::DeleteFile(escape);
    }
    // The log points at the local vector, so capture ends before that goes out of scope.
    engine::Log::SetCapture(nullptr);
    std::ifstream in(outside / "secret.txt");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Unchanged content shows that none of the saves, copies and deletes in the loop got through.
    EXPECT_EQ(kept, "secret");
    EXPECT_FALSE(FileLib::CheckFileOnDisk("stolen.txt"));
    EXPECT_FALSE(lines.empty()) << "a refused path is logged";
    // The folder lies beside the data folder, not in it, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(FileLibTest, APictureSurvivesTheTripThroughPngBytes) {
    std::shared_ptr<engine::Sprite> original = Picture();
    Bytes png = FileLib::ConvertSpriteToBytes(*original);
    ASSERT_FALSE(png.empty());
    std::shared_ptr<engine::Sprite> decoded = FileLib::ConvertBytesToSprite(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->NativeSize(), original->NativeSize());
    // PNG is lossless, so the pixels must match exactly, not just nearly.
    EXPECT_EQ(decoded->TextureForSize(3, 2)->Pixels(), original->TextureForSize(3, 2)->Pixels());
    // Bytes that cannot be decoded give a null sprite, and so does empty input; callers have to
    // check the pointer.
    EXPECT_EQ(FileLib::ConvertBytesToSprite(ToBytes("not a picture")), nullptr);
    EXPECT_EQ(FileLib::ConvertBytesToSprite({}), nullptr);
}

class FileLibDownloadTest : public FileLibTest {
protected:
    // Called from the initializer of server, so it runs while the fixture is being constructed,
    // before SetUp. It may use only what works without a runtime.
    std::string PngBody() {
        Bytes png = FileLib::ConvertSpriteToBytes(*Picture());
        return std::string(png.begin(), png.end());
    }
    // The last value of a route is true for /news.txt alone: its response stays unfinished until
    // the test calls Release, which lets the test look at a download half way.
    sdktest::WebRequestTestServer server{{{"/news.txt", {200, "OK", std::string(100000, 'n'), true}},
                                          {"/intro.mp4", {200, "OK", "video bytes", false}},
                                          {"/picture.png", {200, "OK", PngBody(), false}},
                                          {"/not-a-picture.png", {200, "OK", "text", false}}}};
};

TEST_F(FileLibDownloadTest, TextArrivesWithProgressReportedEveryFrame) {
    std::vector<float> progress;
    std::optional<std::pair<bool, std::optional<std::string>>> result;
    FileLib::DownloadText(
        host, server.Url("/news.txt"), [&](bool ok, const std::optional<std::string>& text) { result = {ok, text}; },
        [&](float p) { progress.push_back(p); });
    // Waits for a part of the body to arrive. As the server holds back the rest, the progress must
    // still be below 1 and no result may be there.
    ASSERT_TRUE(FramesUntil([&] { return !progress.empty() && progress.back() > 0; }));
    EXPECT_LT(progress.back(), 1.f);
    EXPECT_FALSE(result.has_value());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->first);
    EXPECT_EQ(result->second, std::string(100000, 'n'));
    // Equal neighbours are fine, so 0.2, 0.2, 0.5 passes; the progress may pause but must not fall
    // back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(FileLibDownloadTest, FailuresLogTheErrorAndReportNothing) {
    std::vector<std::string> lines;
    engine::Log::SetCapture(&lines);
    std::optional<std::pair<bool, std::optional<std::string>>> text, video;
    std::optional<std::pair<bool, std::shared_ptr<engine::Sprite>>> picture;
    // Three different failures run side by side on one host: a path the server does not know, a
    // connection that is refused, and a good response whose body is no picture.
    FileLib::DownloadText(host, server.Url("/missing"), [&](bool ok, const auto& t) { text = {ok, t}; }, nullptr);
    FileLib::DownloadAndSaveVideo(
        host, sdktest::WebRequestTestServer::RefusingUrl(), "videos/intro.mp4",
        [&](bool ok, const auto& path) { video = {ok, path}; }, nullptr);
    FileLib::DownloadTexture(host, server.Url("/not-a-picture.png"), [&](bool ok, auto s) { picture = {ok, s}; },
                             nullptr);
    // Each result is set by its own callback, so this also proves that every failure is reported
    // and none leaves its caller waiting.
    ASSERT_TRUE(FramesUntil([&] { return text && video && picture; }));
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(*text, std::pair(false, std::optional<std::string>()));
    EXPECT_EQ(*video, std::pair(false, std::optional<std::string>()));
    EXPECT_FALSE(picture->first);
    EXPECT_EQ(picture->second, nullptr);
    // A failed download must not leave a file behind that a later check would take for the video.
    EXPECT_FALSE(FileLib::CheckFileOnDisk("videos/intro.mp4"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error: HTTP/1.1 404 Not Found"), lines.end());
}

TEST_F(FileLibDownloadTest, AVideoIsKeptOnDiskAndAPictureBecomesASprite) {
    std::optional<std::pair<bool, std::optional<std::string>>> video;
    std::shared_ptr<engine::Sprite> picture;
    FileLib::DownloadAndSaveVideo(
        host, server.Url("/intro.mp4"), "videos/intro.mp4", [&](bool ok, const auto& path) { video = {ok, path}; },
        nullptr);
    // A failed picture stays null, so the wait below would reach its frame limit and fail there.
    FileLib::DownloadTexture(host, server.Url("/picture.png"), [&](bool ok, auto s) { picture = ok ? s : nullptr; },
                             nullptr);
    ASSERT_TRUE(FramesUntil([&] { return video && picture; }));
    // The callback hands over the full path, not the short one that was passed in.
    EXPECT_EQ(*video, std::pair(true, std::optional(FileLib::ConvertShortPathToFullPath("videos/intro.mp4"))));
    EXPECT_EQ(FileLib::LoadFileOnDisk("videos/intro.mp4"), ToBytes("video bytes"));
    EXPECT_EQ(picture->NativeSize(), glm::vec2(3, 2));
}

}  // namespace
