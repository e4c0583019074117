/*
 * Checks that pictures named in a scene's JSON are parsed on a background worker and can be
 * collected later by path. A test starts the prefetch, waits until the worker is idle, then takes
 * documents, which hands over ownership. Scene text names pictures without folder prefix or
 * extension, while Take expects the full path such as resources/Pics/A.svg. The asset root is
 * shared global state, so the fixture swaps it in and restores it.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/SvgDocument.h"
#include "engine/render/SvgPrefetch.h"
#include "engine/resource/Resources.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An asset root of its own: two pictures, a broken one, and a template naming one of them.
class SvgPrefetchTest : public ::testing::Test {
protected:
    // The old root is saved before the body replaces it. The files are written first, so the new
    // root is complete once it is in use.
    SvgPrefetchTest() : previousRoot_(Resources::AssetRoot()) {
        Write("resources/Pics/A.svg", test::SolidSvg(30, 20, "#ff0000"));
        Write("resources/Pics/B.svg", test::SolidSvg(50, 40, "#00ff00"));
        Write("resources/Pics/Broken.svg", "<svg");
        Write("resources/Prefabs/T.json", R"({ "sprite": "Pics/B", "objects": [ { "name": "x" } ] })");
        Resources::SetAssetRoot(root_.string());
    }
    ~SvgPrefetchTest() override {
        // The worker is stopped before the root is restored and its files are deleted, so it is
        // not left reading from a folder that is going away.
        SvgPrefetch::Stop();
        Resources::SetAssetRoot(previousRoot_);
        fs::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    static void WaitForTheWorker() {
        // Sleeps at most 500 times for 2 ms, about a second, so a stuck worker fails the assertion
        // instead of hanging the run.
        for (int i = 0; i < 500 && SvgPrefetch::Busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_FALSE(SvgPrefetch::Busy());
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root_ = fs::temp_directory_path() / ("lb-svg-prefetch-" + std::to_string(::getpid()));
    std::string previousRoot_;
};

TEST_F(SvgPrefetchTest, PicturesTheSceneAndItsTemplatesNameAreParsedAheadAndTakenOnce) {
    // Comments are allowed in scene files; strings that name nothing are passed over.
    SvgPrefetch::Start(R"({ // a scene
        "objects": [ { "image": "Pics/A" }, { "template": "Prefabs/T" }, { "text": "Hello" },
                     { "image": "Pics/Broken" }, { "image": "../Pics/A" } ] })");
    WaitForTheWorker();
    std::unique_ptr<SvgDocument> a = SvgPrefetch::Take("resources/Pics/A.svg");
    std::unique_ptr<SvgDocument> b = SvgPrefetch::Take("resources/Pics/B.svg");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->NativeSize(), glm::vec2(30, 20));
    EXPECT_EQ(b->NativeSize(), glm::vec2(50, 40)) << "named by the template";
    EXPECT_FALSE(SvgPrefetch::Take("resources/Pics/A.svg")) << "taken once";
    EXPECT_FALSE(SvgPrefetch::Take("resources/Pics/Broken.svg")) << "the loader parses it and says why";
}

TEST_F(SvgPrefetchTest, APictureParsedUnderOneAssetRootIsNotTakenUnderAnother) {
    SvgPrefetch::Start(R"({ "objects": [ { "image": "Pics/A" } ] })");
    WaitForTheWorker();
    Resources::SetAssetRoot((root_ / "elsewhere").string());
    EXPECT_FALSE(SvgPrefetch::Take("resources/Pics/A.svg"));
    Resources::SetAssetRoot(root_.string());
    // The failed take under the other root must not have used up the document: it is still there
    // when the first root returns.
    EXPECT_TRUE(SvgPrefetch::Take("resources/Pics/A.svg"));
}

TEST_F(SvgPrefetchTest, WhatTheSceneDidNotTakeIsDroppedOnceItHasLoaded) {
    SvgPrefetch::Start(R"({ "objects": [ { "image": "Pics/A" } ] })");
    WaitForTheWorker();
    SvgPrefetch::DropUntaken();
    EXPECT_FALSE(SvgPrefetch::Take("resources/Pics/A.svg"));
}

}  // namespace
}  // namespace engine
