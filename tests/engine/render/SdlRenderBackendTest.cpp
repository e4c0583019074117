/*
 * Draws small lists with the headless SDL backend and reads pixels back to check them. The
 * fixture's Draw runs Begin, Submit and Present in that order over a blue background, so blue in a
 * result means that nothing was drawn there. Beyond plain drawing, the tests cover how long
 * uploads live: a texture holds a handle to its upload, and textures and backends may be destroyed
 * in either order. Offscreen pictures, partial reads and saved screenshots are checked against the
 * same frame.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::Frame;
using test::kBlue;
using test::kGreen;
using test::kRed;

constexpr int kSize = 64;
// Red is the lowest byte and alpha the highest, the order in which test::Unpack takes them apart:
// 0xff0000ff is opaque red.
constexpr uint32_t kRedPixel = 0xff0000ffu;
constexpr uint32_t kGreenPixel = 0xff00ff00u;
constexpr uint32_t kWhitePixel = 0xffffffffu;

class SdlRenderBackendTest : public ::testing::Test {
protected:
    // Checked here because ASSERT returns from its function and so cannot be used in a
    // constructor; the tests use the backend without checking it again.
    void SetUp() override { ASSERT_TRUE(backend); }

    // An axis-aligned quad from (x0, y0) to (x1, y1) pixels, textured over the whole texture.
    static void Quad(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1,
                     Color tint = Color::White()) {
        // The values are position, four colour bytes and texture coordinates. The colour is left
        // at zero because the loop below sets it from the tint.
        Vertex v[4] = {{x0, y0, 0, 0, 0, 0, 0, 0},
                       {x1, y0, 0, 0, 0, 0, 1, 0},
                       {x1, y1, 0, 0, 0, 0, 1, 1},
                       {x0, y1, 0, 0, 0, 0, 0, 1}};
        for (Vertex& vertex : v) vertex.SetColor(tint);
        list.AddQuad(texture, v);
    }

    // The list is not emptied, so a test can draw the same list again after changing a texture or
    // the backend.
    void Draw(const DrawList& list, Color clear = Color::Hex(0x0000ff)) {
        backend->Begin(clear);
        backend->Submit(list);
        backend->Present();
    }

    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Headless(kSize, kSize);
    DrawList list;
};

TEST_F(SdlRenderBackendTest, HeadlessOutputHasTheRequestedSizeAndClearColour) {
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(kSize, kSize));
    Draw(list, Color::Hex(0x00ff00));
    Frame frame(*backend);
    ASSERT_TRUE(frame.Ok());
    EXPECT_EQ(frame.Width(), kSize);
    EXPECT_EQ(frame.Height(), kSize);
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(frame.At(x, y), kGreen) << x << ", " << y;
}

TEST_F(SdlRenderBackendTest, ARedSvgQuadProducesRedPixelsOnlyWhereItIsDrawn) {
    auto sprite = Sprite::FromSvg(test::SolidSvg(20, 20, "#ff0000"), "red");
    ASSERT_TRUE(sprite);
    // The quad covers pixels 10 to 29. The samples keep at least one pixel away from its edges,
    // where blending could change the colour.
    Quad(list, sprite->TextureForSize(20, 20), 10, 10, 30, 30);
    Draw(list);
    Frame frame(*backend);
    ASSERT_TRUE(frame.Ok());
    EXPECT_EQ(frame.At(11, 11), kRed);
    EXPECT_EQ(frame.At(20, 20), kRed);
    EXPECT_EQ(frame.At(28, 28), kRed);
    EXPECT_EQ(frame.At(5, 20), kBlue);
    EXPECT_EQ(frame.At(20, 35), kBlue);
}

// Big quads of many sizes and places, partly off the screen too, each corner a little off by the float
// noise that transforms leave and given from the bottom-left as the canvas gives them: the software
// renderer must fill each whole, without a hairline anywhere inside.
TEST(SdlRenderBackendSoftwareTest, BigQuadsAreFilledWithoutSeams) {
    std::unique_ptr<SdlRenderBackend> big = SdlRenderBackend::Headless(1280, 720);
    ASSERT_TRUE(big);
    // Textures are rasterised near the size they are drawn at: far more texels than a few.
    Texture red(256, 256, std::vector<uint32_t>(256 * 256, kRedPixel));
    for (int k = 0; k < 60; ++k) {
        // Up to k = 49 the quads grow and wander but stay on the screen: the last one reaches x =
        // 1136 and y = 669 of 1280 x 720.
        float x = 13.37f + k * 3.71f, y = 7.3f + k * 2.13f, w = 260 + k * 13.9f, h = 180 + k * 7.7f;
        // The last ten start above the screen and run past its right and bottom edges: from 1624 x
        // 1090 at y = -100 up to 4324 x 1990 at y = -550.
        if (k >= 50) x = 576, y = -100 - (k - 50) * 50.f, w = 1624 + (k - 50) * 300.f, h = 1090 + (k - 50) * 100.f;
        // 0, 0.0001 or 0.0002 pixels in turn, so every third quad has exact corners.
        float noise = 1e-4f * float(k % 3);
        DrawList list;
        // Bottom-left, top-left, top-right, bottom-right, with the texture's v coordinate at 1
        // along the bottom.
        Vertex v[4] = {{x, y + h, 255, 255, 255, 255, 0, 1},
                       {x + noise, y, 255, 255, 255, 255, 0, 0},
                       {x + w, y - noise, 255, 255, 255, 255, 1, 0},
                       {x + w - noise, y + h, 255, 255, 255, 255, 1, 1}};
        list.AddQuad(&red, v);
        big->Begin(Color::Hex(0x0000ff));
        big->Submit(list);
        big->Present();
        Frame frame(*big);
        ASSERT_TRUE(frame.Ok());
        int gaps = 0;
        // Stays a pixel or two inside the quad, as edge pixels may be only partly covered, and
        // within the output, as At() does not check its range. For k = 0 the quad starts at
        // (13.37, 7.3), so the scan starts at (15, 9).
        for (int py = std::max(0, int(y) + 2); py < std::min(720, int(y + h) - 1); ++py)
            for (int px = std::max(0, int(x) + 2); px < std::min(1280, int(x + w) - 1); ++px)
                gaps += !(frame.At(px, py) == kRed);
        EXPECT_EQ(gaps, 0) << w << "x" << h << " at " << x << ", " << y;
    }
}

// The tint multiplies the texel, so white shows the tint unchanged. With a null texture the vertex
// colour is used alone.
TEST_F(SdlRenderBackendTest, VertexColourTintsTheTextureAndUntexturedTrianglesAreSolid) {
    Texture white(1, 1, {kWhitePixel});
    Quad(list, &white, 0, 0, 32, 64, Color::Hex(0x00ff00));
    Quad(list, nullptr, 32, 0, 64, 64, Color::Hex(0xff0000));
    Draw(list);
    Frame frame(*backend);
    EXPECT_EQ(frame.At(16, 32), kGreen);
    EXPECT_EQ(frame.At(48, 32), kRed);
}

TEST_F(SdlRenderBackendTest, ClipRectanglesLimitDrawing) {
    // The clip is recorded with the quads added while it is pushed, so it still applies when the
    // list is drawn after PopClip. The quad is 64 wide but shows only in the left 32 pixels.
    list.PushClip({0, 0, 32, 64});
    Quad(list, nullptr, 0, 0, 64, 64, Color::Hex(0xff0000));
    list.PopClip();
    Draw(list);
    Frame frame(*backend);
    EXPECT_EQ(frame.At(16, 32), kRed);
    EXPECT_EQ(frame.At(48, 32), kBlue);
}

TEST_F(SdlRenderBackendTest, EditedPixelsShowOnlyOnceTheTextureIsTouched) {
    Texture texture(1, 1, {kRedPixel});
    Quad(list, &texture, 0, 0, 64, 64);
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kRed);

    // This changes only the texture's own pixels. The backend keeps drawing its earlier upload
    // until Touch() marks the texture as changed.
    texture.MutablePixels()[0] = kGreenPixel;
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kRed) << "untouched textures are not uploaded again";
    texture.Touch();
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kGreen);
}

TEST_F(SdlRenderBackendTest, ATextureOutlivesTheBackendThatUploadedIt) {
    Texture texture(1, 1, {kRedPixel});
    Quad(list, &texture, 0, 0, 64, 64);
    Draw(list);
    ASSERT_NE(texture.backendHandle, nullptr);
    backend.reset();
    // The upload goes with its backend, so the handle must be cleared; otherwise the next backend
    // would take a dead one for its own.
    EXPECT_EQ(texture.backendHandle, nullptr);

    // A new backend uploads it afresh.
    backend = SdlRenderBackend::Headless(kSize, kSize);
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kRed);
}

// A texture has a single backendHandle. Drawing with one backend, then the other, then the first
// again checks that neither uses an upload that belongs to the other.
TEST_F(SdlRenderBackendTest, TwoLiveBackendsCanDrawTheSameTexture) {
    Texture texture(1, 1, {kRedPixel});
    Quad(list, &texture, 0, 0, 64, 64);
    auto other = SdlRenderBackend::Headless(kSize, kSize);
    ASSERT_TRUE(other);
    Draw(list);
    other->Begin(Color::Black());
    other->Submit(list);
    other->Present();
    EXPECT_EQ(Frame(*other).At(32, 32), kRed);
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kRed);
}

TEST_F(SdlRenderBackendTest, ABackendOutlivesTheTexturesItUploaded) {
    {
        // Uploaded and then destroyed while the backend lives on. The next texture may get the
        // same address, so an upload still remembered for the old one would show up as green.
        Texture dying(1, 1, {kGreenPixel});
        DrawList once;
        Quad(once, &dying, 0, 0, 64, 64);
        Draw(once);
    }
    Texture texture(1, 1, {kRedPixel});
    Quad(list, &texture, 0, 0, 64, 64);
    Draw(list);
    EXPECT_EQ(Frame(*backend).At(32, 32), kRed);
}

TEST_F(SdlRenderBackendTest, AnOffscreenPictureLeavesTheFrameAndKeepsTheTexturesItHolds) {
    Texture red(1, 1, {kRedPixel});
    Quad(list, &red, 0, 0, 64, 64);
    Draw(list);
    // Kept to show that drawing offscreen uses the existing upload: a release and a fresh upload
    // could change the handle.
    void* uploaded = red.backendHandle;
    DrawList picture;
    Quad(picture, &red, 0, 0, 10, 20);
    Quad(picture, nullptr, 10, 0, 20, 20, Color::Hex(0x00ff00));
    std::vector<uint32_t> rgba;
    // The picture is 30 x 20: red in columns 0 to 9, green in 10 to 19 and nothing from 20 on. The
    // samples below are taken in row 5, in the middle of each part.
    ASSERT_TRUE(backend->DrawOffscreen(picture, {30, 20}, rgba));
    ASSERT_EQ(rgba.size(), 30u * 20u);
    EXPECT_EQ(test::Unpack(rgba[5 * 30 + 5]), kRed);
    EXPECT_EQ(test::Unpack(rgba[5 * 30 + 15]), kGreen);
    EXPECT_EQ(test::Unpack(rgba[5 * 30 + 25]), (test::Rgba{0, 0, 0, 0})) << "transparent where nothing is drawn";
    EXPECT_EQ(red.backendHandle, uploaded) << "the texture was not uploaded again";
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(kSize, kSize));
    EXPECT_EQ(Frame(*backend).At(40, 40), kRed) << "the frame is as it was";
}

TEST_F(SdlRenderBackendTest, AnAreaOfTheFrameIsReadRoundedToPixelsAndCutToTheOutput) {
    // Red left of x = 32, the clear blue right of it.
    Quad(list, nullptr, 0, 0, 32, kSize, Color::Hex(0xff0000));
    Draw(list);
    struct Case {
        const char* name;
        Rect area;
        glm::ivec2 size;
        int redColumns;  // how many columns from the left are red
    };
    // Edges are rounded, not the size. Inside: x runs from 28.4 to 36.4, so 28 to 36, 8 columns of
    // which 4 lie left of 32; y runs from 10 to 14.6, so 10 to 15, 5 rows. On the left, -6 to 4 is
    // cut to 0 to 4; on the right, 60 to 70 is cut to 60 to 64.
    for (const Case& c : {Case{"inside", {28.4f, 10, 8, 4.6f}, {8, 5}, 4}, Case{"over the left edge", {-6, 0, 10, 2}, {4, 2}, 4},
                          Case{"over the right edge", {60, 60, 10, 10}, {4, 4}, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> rgba;
        glm::ivec2 size;
        ASSERT_TRUE(backend->ReadArea(c.area, rgba, size));
        ASSERT_EQ(size, c.size);
        ASSERT_EQ(rgba.size(), size_t(size.x * size.y));
        // Looks at the bottom row, whose index is right only if the rows are packed to the
        // returned width.
        for (int x = 0; x < size.x; ++x)
            EXPECT_EQ(test::Unpack(rgba[size_t((size.y - 1) * size.x + x)]), x < c.redColumns ? kRed : kBlue) << x;
    }
    std::vector<uint32_t> rgba;
    glm::ivec2 size;
    EXPECT_FALSE(backend->ReadArea({kSize + 1, 0, 10, 10}, rgba, size)) << "off the output";
    // Both edges, 10 and 10.2, round to 10, which leaves no column to read.
    EXPECT_FALSE(backend->ReadArea({10, 10, 0.2f, 5}, rgba, size)) << "less than a pixel";
}

TEST_F(SdlRenderBackendTest, ScreenshotsAreThePngOfTheFrame) {
    Quad(list, nullptr, 0, 0, 32, 64, Color::Hex(0xff0000));
    Draw(list);
    std::filesystem::path path = std::filesystem::temp_directory_path() / "lb_backend_screenshot.png";
    ASSERT_TRUE(backend->SavePng(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_TRUE(loaded);
    // Brings the file's pixels into the layout that Unpack expects, whatever format the decoder
    // chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_EQ(rgba->h, kSize);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes, so it is divided by 4 to step over rows of pixels.
        return test::Unpack(static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
    };
    EXPECT_EQ(pixel(16, 32), kRed);
    EXPECT_EQ(pixel(48, 32), kBlue);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
