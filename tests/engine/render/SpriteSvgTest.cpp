#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <future>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::SolidSvg;
using test::Unpack;

TEST(SpriteSvgTest, NativeSizeIsTheDocumentsWidthAndHeight) {
    struct Case {
        const char* name;
        std::string svg;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"plain numbers", SolidSvg(300, 120, "#ff0000"), {300, 120}},
        {"px units", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32px"/>)", {64, 32}},
        {"viewBox only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 80"/>)", {250, 80}},
        {"width and height win over viewBox",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 400 200"/>)",
         {40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::FromSvg(c.svg, c.name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->NativeSize(), c.expected);
    }
}

TEST(SpriteSvgTest, NearbyDrawnSizesShareOneRasterisedTexture) {
    auto sprite = Sprite::FromSvg(SolidSvg(200, 100, "#ff0000"), "test");
    ASSERT_TRUE(sprite);
    const Texture* at100 = sprite->TextureForSize(200, 100);
    ASSERT_TRUE(at100);
    // Rasterised at least as large as drawn, and never more than one step (about 12.5%) larger.
    EXPECT_GE(at100->Width(), 200);
    EXPECT_GE(at100->Height(), 100);
    EXPECT_LE(at100->Width(), 200 * 1.13);
    EXPECT_LE(at100->Height(), 100 * 1.13);
    // A scale tween between nearby sizes does not rasterise again.
    EXPECT_EQ(sprite->TextureForSize(201, 101), at100);
    EXPECT_EQ(sprite->TextureForSize(at100->Width(), at100->Height()), at100);
    EXPECT_EQ(sprite->TextureForSize(200, 100), at100);
    // Far sizes get their own.
    const Texture* at300 = sprite->TextureForSize(600, 300);
    ASSERT_TRUE(at300);
    EXPECT_NE(at300, at100);
    EXPECT_GE(at300->Width(), 600);
}

TEST(SpriteSvgTest, RasterisedSizesStayBetweenEightAnd4096Pixels) {
    Screen::SetSize(8000, 6000);
    auto sprite = Sprite::FromSvg(SolidSvg(100, 100, "#ff0000"), "test");
    ASSERT_TRUE(sprite);
    struct Case {
        float requested;
        int expected;
    };
    // Each axis is bucketed on its own; the other axis stays at the smallest size to keep this cheap.
    for (Case c : {Case{0, 8}, Case{-5, 8}, Case{1, 8}, Case{std::nanf(""), 8}, Case{10000, 4096}, Case{1e30f, 4096}}) {
        const Texture* wide = sprite->TextureForSize(c.requested, 1);
        const Texture* tall = sprite->TextureForSize(1, c.requested);
        ASSERT_TRUE(wide && tall) << c.requested;
        EXPECT_EQ(wide->Width(), c.expected) << c.requested;
        EXPECT_EQ(wide->Height(), 8) << c.requested;
        EXPECT_EQ(tall->Width(), 8) << c.requested;
        EXPECT_EQ(tall->Height(), c.expected) << c.requested;
    }
    Screen::SetSize(1920, 1080);
}

// A picture zoomed far past the screen (a transition) is rasterised no larger than the screen.
TEST(SpriteSvgTest, NoSideIsRasterisedLargerThanTheScreensLongestSide) {
    Screen::SetSize(1280, 720);
    auto sprite = Sprite::FromSvg(SolidSvg(400, 200, "#ff0000"), "test");
    ASSERT_TRUE(sprite);
    const Texture* zoomed = sprite->TextureForSize(20000, 10000);
    const Texture* onScreen = sprite->TextureForSize(1280, 640);
    Screen::SetSize(1920, 1080);
    ASSERT_TRUE(zoomed && onScreen);
    EXPECT_EQ(zoomed->Width(), onScreen->Width()) << "the screen-wide texture stands in";
    EXPECT_LT(zoomed->Width(), 1280 * 1.13);
    EXPECT_LT(zoomed->Height(), 1280 * 1.13);
}

// A flat cover or a soft gradient says how fine it is worth rasterising; drawn bigger, it is stretched.
TEST(SpriteSvgTest, APictureIsRasterisedNoFinerThanItsMaxScale) {
    struct Case {
        const char* root;
        glm::ivec2 most;  // the largest texture it may get; zero: the screen's
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="9" data-max-scale="1">)", {16, 9}},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='16' height='9'\n     data-max-scale='4'>", {64, 36}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="9">)", {0, 0}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="9" xdata-max-scale="1">)", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        auto sprite = Sprite::FromSvg(std::string(c.root) + R"(<rect width="16" height="9" fill="#f00"/></svg>)", "test");
        ASSERT_TRUE(sprite);
        const Texture* full = sprite->TextureForSize(1600, 900);
        ASSERT_TRUE(full);
        EXPECT_EQ(Unpack(full->Pixels()[0]), test::kRed);
        if (c.most.x == 0) {
            EXPECT_GE(full->Width(), 1600);
            EXPECT_GE(full->Height(), 900);
            continue;
        }
        EXPECT_EQ(glm::ivec2(full->Width(), full->Height()), c.most);
    }
    auto soft = Sprite::FromSvg(SolidSvg(16, 9, "#f00").insert(4, " data-max-scale=\"4\""), "test");
    ASSERT_TRUE(soft);
    const Texture* below = soft->TextureForSize(40, 22);
    ASSERT_TRUE(below);
    EXPECT_GE(below->Width(), 40) << "drawn below its most, a picture gets the pixels it is drawn at";
    EXPECT_LT(below->Width(), 64);
}

TEST(SpriteSvgTest, TexturesDrawnThisFrameSurviveManyOtherSizes) {
    auto sprite = Sprite::FromSvg(SolidSvg(100, 100, "#ff0000"), "test");
    ASSERT_TRUE(sprite);
    // One frame draws the sprite at many sizes; every texture handed out must stay alive until the
    // frame's draw list is drawn.
    std::vector<const Texture*> drawn;
    for (float size : {20.f, 40.f, 80.f, 160.f, 320.f, 640.f}) drawn.push_back(sprite->TextureForSize(size, size));
    for (size_t i = 0; i < drawn.size(); ++i) {
        float size = 20.f * float(1 << i);
        EXPECT_EQ(sprite->TextureForSize(size, size), drawn[i]) << size;
    }
}

// A pop-in grows a sprite from nothing to full size over a few frames, and a pop-out shrinks it again:
// each takes a handful of rasterisations, not one per size bucket.
TEST(SpriteSvgTest, GrowingAndShrinkingReuseAFewTextures) {
    auto sprite = Sprite::FromSvg(SolidSvg(400, 400, "#ff0000"), "test");
    ASSERT_TRUE(sprite);
    std::vector<const Texture*> made;
    auto draw = [&](float size) {
        const Texture* t = sprite->TextureForSize(size, size);
        ASSERT_TRUE(t) << size;
        // Never blurred by more than a step, never much more than twice the pixels drawn along an axis.
        EXPECT_GE(float(t->Width()) * 1.13f, size) << size;
        EXPECT_LE(float(t->Width()), std::max(8.f, 2.6f * size)) << size;
        if (std::find(made.begin(), made.end(), t) == made.end()) made.push_back(t);
    };
    for (float size = 8; size <= 400; size *= 1.05f) draw(size);
    EXPECT_LE(made.size(), 8u) << "growing";
    made.clear();
    for (float size = 400; size >= 8; size /= 1.05f) draw(size);
    EXPECT_LE(made.size(), 8u) << "shrinking";
}

// Runs until every job posted to the worker so far is done: they run in order.
void WaitForTheWorker() {
    std::promise<void> reached;
    std::future<void> done = reached.get_future();
    ASSERT_TRUE(Sprite::Preparer().Post([&reached] { reached.set_value(); }));
    done.wait();
}

// An animation's next frame is rasterised in the background at the size the last frame was drawn, so
// drawing it costs the main thread no rasterising; one prepared and then dropped still draws.
TEST(SpriteSvgTest, APreparedSpriteIsDrawnWithoutRasterisingOnTheMainThread) {
    auto shown = Sprite::FromSvg(SolidSvg(300, 200, "#ff0000"), "shown");
    auto next = Sprite::FromSvg(SolidSvg(300, 200, "#00ff00"), "next");
    auto unprepared = Sprite::FromSvg(SolidSvg(300, 200, "#0000ff"), "unprepared");
    ASSERT_TRUE(shown && next && unprepared);
    next->PrepareLike(*shown);  // shown was never drawn: nothing to go by
    ASSERT_TRUE(shown->TextureForSize(150, 100));

    next->PrepareLike(*shown);
    WaitForTheWorker();
    // Pixels are made when they are needed (the upload reads them), not when the draw list is built.
    double before = Sprite::RasterisingSeconds();
    const Texture* ready = next->TextureForSize(150, 100);
    ASSERT_TRUE(ready);
    EXPECT_GE(ready->Width(), 150);
    EXPECT_EQ(Unpack(ready->Pixels()[0]), test::kGreen);
    EXPECT_EQ(Sprite::RasterisingSeconds(), before);
    EXPECT_EQ(next->TextureForSize(150, 100), ready);

    const Texture* plain = unprepared->TextureForSize(150, 100);
    ASSERT_TRUE(plain);
    before = Sprite::RasterisingSeconds();
    EXPECT_EQ(Unpack(plain->Pixels()[0]), test::kBlue);
    EXPECT_GT(Sprite::RasterisingSeconds(), before);

    auto dropped = Sprite::FromSvg(SolidSvg(300, 200, "#00ff00"), "dropped");
    ASSERT_TRUE(dropped);
    dropped->PrepareLike(*shown);
    Sprite::Preparer().Stop();
    const Texture* drawn = dropped->TextureForSize(150, 100);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Unpack(drawn->Pixels()[0]), test::kGreen);
}

// In a window a sprite drawn much larger than it has pixels for (a zoom, a pop-in) shows the pixels it
// has until the background thread has made the new size; a captured frame always gets the exact size.
TEST(SpriteSvgTest, AGrowingSpriteIsDrawnFromItsReadyPixelsWhileTheNewSizeIsMade) {
    struct Case {
        bool standIns;
        const char* name;
    };
    for (Case c : {Case{true, "in a window"}, Case{false, "captured"}}) {
        SCOPED_TRACE(c.name);
        Sprite::SetDrawingStandInsWhileRasterising(c.standIns);
        auto sprite = Sprite::FromSvg(SolidSvg(400, 400, "#ff0000"), "zoom");
        ASSERT_TRUE(sprite);
        const Texture* small = sprite->TextureForSize(50, 50);
        ASSERT_TRUE(small);
        small->Pixels();  // drawn once: its pixels are made
        double before = Sprite::RasterisingSeconds();
        const Texture* first = sprite->TextureForSize(300, 300);
        ASSERT_TRUE(first);
        EXPECT_EQ(first == small, c.standIns);
        WaitForTheWorker();
        const Texture* later = sprite->TextureForSize(300, 300);
        ASSERT_TRUE(later);
        EXPECT_GE(later->Width(), 300);
        EXPECT_TRUE(later->Ready() || !c.standIns);
        EXPECT_EQ(Unpack(later->Pixels()[0]), test::kRed);
        // Made in the background, or right here when the frame must be exact.
        EXPECT_EQ(Sprite::RasterisingSeconds() == before, c.standIns);
    }
    Sprite::SetDrawingStandInsWhileRasterising(false);
}

// A large picture shown for the first time in a window (the loading panel, a dialog's dimming) is
// drawn from a small copy, made at once, until its full size is ready; a small one is made as it is.
TEST(SpriteSvgTest, ALargePictureSeenForTheFirstTimeShowsASmallCopyUntilItsFullSizeIsReady) {
    Sprite::SetDrawingStandInsWhileRasterising(true);
    auto panel = Sprite::FromSvg(SolidSvg(1920, 1080, "#0000ff"), "panel");
    auto icon = Sprite::FromSvg(SolidSvg(100, 100, "#0000ff"), "icon");
    ASSERT_TRUE(panel && icon);
    const Texture* copy = panel->TextureForSize(1920, 1080);
    ASSERT_TRUE(copy);
    EXPECT_LE(std::max(copy->Width(), copy->Height()), 256);
    EXPECT_NEAR(float(copy->Width()) / float(copy->Height()), 1920.f / 1080.f, 0.05f);
    EXPECT_EQ(Unpack(copy->Pixels()[0]), test::kBlue);
    const Texture* asItIs = icon->TextureForSize(100, 100);
    ASSERT_TRUE(asItIs);
    EXPECT_GE(asItIs->Width(), 100);
    WaitForTheWorker();
    const Texture* full = panel->TextureForSize(1920, 1080);
    ASSERT_TRUE(full);
    EXPECT_GE(full->Width(), 1920);
    EXPECT_TRUE(full->Ready());
    Sprite::SetDrawingStandInsWhileRasterising(false);
}

// A picture wanted before the busy worker got to it is made on the spot rather than after the jobs
// queued ahead of it; the worker then skips it.
TEST(SpriteSvgTest, PixelsNeededBeforeTheWorkerStartedThemAreMadeOnTheSpot) {
    auto shown = Sprite::FromSvg(SolidSvg(300, 200, "#ff0000"), "shown");
    auto next = Sprite::FromSvg(SolidSvg(300, 200, "#00ff00"), "next");
    ASSERT_TRUE(shown && next);
    ASSERT_TRUE(shown->TextureForSize(150, 100));
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, gaveUp = false;
    // A job ahead in the queue that holds the worker until the main thread has its pixels.
    ASSERT_TRUE(Sprite::Preparer().Post([&] {
        std::unique_lock<std::mutex> lock(mutex);
        gaveUp = !changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    }));
    next->PrepareLike(*shown);
    const Texture* texture = next->TextureForSize(150, 100);
    ASSERT_TRUE(texture);
    double before = Sprite::RasterisingSeconds();
    EXPECT_EQ(Unpack(texture->Pixels()[0]), test::kGreen);
    EXPECT_GT(Sprite::RasterisingSeconds(), before);
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    WaitForTheWorker();
    EXPECT_FALSE(gaveUp) << "the main thread waited for the worker";
}

TEST(SpriteSvgTest, PixelsAreStraightAlphaRgba) {
    auto sprite = Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                  R"(<rect width="10" height="10" fill="#ff8000" fill-opacity="0.5"/></svg>)",
                                  "test");
    ASSERT_TRUE(sprite);
    const Texture* t = sprite->TextureForSize(10, 10);
    ASSERT_TRUE(t);
    test::Rgba c = Unpack(t->Pixels()[size_t(t->Width()) * 4 + 4]);
    // Half-transparent orange keeps its full colour channels: cairo's premultiplication is undone.
    EXPECT_NEAR(c.r, 255, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
    EXPECT_NEAR(c.a, 128, 2);
}

TEST(SpriteSvgTest, AlphaAtReadsOpaqueAndTransparentAreas) {
    // Opaque top-left quarter only.
    auto sprite = Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40">)"
                                  R"(<rect width="40" height="20" fill="#000"/></svg>)",
                                  "test");
    ASSERT_TRUE(sprite);
    struct Case {
        glm::vec2 point;  // (0,0) bottom-left, (1,1) top-right
        float alpha;
    };
    const Case cases[] = {
        {{0.25f, 0.75f}, 1}, {{0.01f, 0.99f}, 1}, {{0.75f, 0.75f}, 0}, {{0.25f, 0.25f}, 0},
        {{0.75f, 0.25f}, 0}, {{1.5f, 0.75f}, 0},  {{0.25f, -0.1f}, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(sprite->AlphaAt(c.point), c.alpha) << c.point.x << ", " << c.point.y;
}

TEST(SpriteSvgTest, BadSvgLogsItsOriginAndGivesNull) {
    const std::string cases[] = {
        "",
        "not an svg at all",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect)",
        R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-max-scale="0"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-max-scale="-2"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-max-scale="2x"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-max-scale=""/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-max-scale="inf"/>)",
    };
    for (const std::string& svg : cases) {
        SCOPED_TRACE(svg);
        std::vector<std::string> logged;
        Log::SetCapture(&logged);
        auto sprite = Sprite::FromSvg(svg, "Sprites/Broken");
        Log::SetCapture(nullptr);
        EXPECT_FALSE(sprite);
        EXPECT_THAT(logged, ::testing::ElementsAre(::testing::HasSubstr("Sprites/Broken")));
    }
}

}  // namespace
}  // namespace engine
