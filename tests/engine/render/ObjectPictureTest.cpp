// Pictures of one object: what it and its children draw, alone, fitted to the picture, at the
// picture's own resolution, as a PNG file that decodes; and the text entries that mark such a file.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/DrawList.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/PngText.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectClip.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Rgba;

// A PNG file's pixels, decoded by the image library.
class Decoded {
public:
    // Decodes in the constructor and keeps its own converted surface, so the PNG bytes need to
    // live only through this call; a temporary string will do. If decoding or conversion fails,
    // surface_ stays null and Ok() is false.
    explicit Decoded(const std::string& png) {
        // The last argument makes the image library close the memory stream, whether decoding
        // succeeds or not.
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
        if (!loaded) return;
        // A PNG may decode to other layouts, such as 24-bit or palette. Converting to RGBA32 gives
        // the four-byte pixels that At() reads and test::Unpack splits.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    // SDL_FreeSurface ignores null, so a failed decode needs no check here.
    ~Decoded() { SDL_FreeSurface(surface_); }
    // The destructor frees the surface, so a copy would free it twice.
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    bool Ok() const { return surface_ != nullptr; }
    // Size() and At() dereference the surface unchecked: assert Ok() first.
    glm::ivec2 Size() const { return {surface_->w, surface_->h}; }
    Rgba At(int x, int y) const {
        // SDL gives the pitch in bytes and may pad rows, so the row step is pitch / 4 pixels, not
        // the width.
        return test::Unpack(static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x]);
    }

private:
    SDL_Surface* surface_ = nullptr;
};

constexpr Rgba kClear{0, 0, 0, 0};

// A home of two halves, red left and blue right, 200 x 100 canvas units, with a green cover over it
// on the screen that is not part of it.
class ObjectPictureTest : public test::UiTest {
protected:
    // The halves are 100 x 100 and centred 50 units either side of the home's centre, so together
    // they cover it exactly. Left is made first, and the tests below rely on that when they fetch
    // it with GetChild(0). Cover, 400 x 400 at the same centre, hides the home completely on the
    // screen; a picture that took it in would show green.
    ObjectPictureTest() {
        home = MakeUi("Home", {300, 100}, {200, 100});
        Flat("Left", kRed, {-50, 0}, home->GetTransform());
        Flat("Right", kBlue, {50, 0}, home->GetTransform());
        Flat("Cover", kGreen, {300, 100}, nullptr, {400, 400});
    }
    Image* Flat(const std::string& name, Rgba c, glm::vec2 at, Transform* parent, glm::vec2 size = {100, 100}) {
        Image* image = MakeImage(name, at, size, parent);
        // Rgba holds bytes and Color holds floats, so 255 becomes 1.
        image->SetColor({c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f});
        return image;
    }
    // EXPECT records the error text but does not stop the test. Callers therefore assert Ok() on
    // the decoded result before they look at pixels.
    std::string Png(const ObjectPicture::Options& options) {
        std::string error;
        std::optional<std::string> png = ObjectPicture::Png(*home, options, error);
        EXPECT_TRUE(png) << error;
        return png.value_or("");
    }
    // Both sides are upper bounds; the picture keeps the object's proportions and may be smaller
    // on one side.
    static ObjectPicture::Options Fit(glm::ivec2 maxSize) {
        ObjectPicture::Options options;
        options.maxSize = maxSize;
        return options;
    }

    GameObject* home = nullptr;
};

// The home is 200 x 100, so the scale is the smaller of width / 200 and height / 100. For {400,
// 400} that is min(2, 4) = 2, giving 400 x 200; for {100, 1000} it is 0.5, giving 100 x 50; for
// {2000, 60} it is 0.6, giving 120 x 60. The width decides the first two and the height the third.
TEST_F(ObjectPictureTest, ThePictureShowsTheObjectAloneScaledToFitAndKeepingItsShape) {
    struct Case {
        glm::ivec2 maxSize;
        glm::ivec2 size;
    };
    for (const Case& c : {Case{{400, 400}, {400, 200}}, Case{{100, 1000}, {100, 50}}, Case{{2000, 60}, {120, 60}}}) {
        // The maximum width differs in all three cases, so it is enough to tell which one failed.
        SCOPED_TRACE(c.maxSize.x);
        Decoded picture(Png(Fit(c.maxSize)));
        ASSERT_TRUE(picture.Ok());
        ASSERT_EQ(picture.Size(), c.size);
        // A quarter and three quarters of the width are the middles of the two halves, far from
        // the seam between them.
        EXPECT_EQ(picture.At(c.size.x / 4, c.size.y / 2), kRed);
        EXPECT_EQ(picture.At(c.size.x * 3 / 4, c.size.y / 2), kBlue);
        // Sampled one pixel in from the corner, so that blending along the outermost edge cannot
        // upset the exact comparison.
        EXPECT_EQ(picture.At(1, 1), kRed) << "the drawn part fills the picture";
        EXPECT_EQ(picture.At(c.size.x - 2, c.size.y - 2), kBlue);
    }
}

// The frame would cut its children to 20 x 20 units and fade them to a fifth. At two pixels per
// unit the samples at x = 20 and x = 380 are 180 units apart, so a 20-unit clip could not show
// both, and an exact match with kRed and kBlue needs alpha 255, which the fade would lower.
TEST_F(ObjectPictureTest, WhatLiesAboveTheObjectNeitherClipsNorFadesIt) {
    GameObject* frame = MakeUi("Frame", {0, 0}, {20, 20});
    frame->AddComponent<RectClip>();
    frame->AddComponent<CanvasGroup>()->SetAlpha(0.2f);
    home->GetTransform()->SetParent(frame->GetTransform(), false);
    Decoded picture(Png(Fit({400, 400})));
    ASSERT_TRUE(picture.Ok());
    ASSERT_EQ(picture.Size(), glm::ivec2(400, 200));
    EXPECT_EQ(picture.At(20, 100), kRed);
    EXPECT_EQ(picture.At(380, 100), kBlue);
}

TEST_F(ObjectPictureTest, AnAreaOfTheScreenShowsJustThatAndWhatIsNotDrawnStaysTransparent) {
    // The home's left half lies on screen pixels 1160..1260 x 390..490; the area takes it and as much
    // again to the left, where the home draws nothing.
    ObjectPicture::Options options = Fit({200, 200});
    // The area is 200 x 100 and the limit 200 x 200, so the scale is 1 and a picture pixel is a
    // screen pixel. Picture x = 50 is screen x 1110, left of the home but under the green cover,
    // so kClear there also shows that the cover is left out. Picture x = 150 is screen x 1210,
    // inside the red half.
    options.area = Rect{1060, 390, 200, 100};
    Decoded picture(Png(options));
    ASSERT_TRUE(picture.Ok());
    ASSERT_EQ(picture.Size(), glm::ivec2(200, 100));
    EXPECT_EQ(picture.At(50, 50), kClear);
    EXPECT_EQ(picture.At(150, 50), kRed);
}

// The file must hold straight alpha: half-transparent red is (255, 0, 0, 128). Colour already
// multiplied by alpha, or blended with a black background, would give a red near 128 instead.
TEST_F(ObjectPictureTest, SeeThroughColoursKeepTheirColourBesideTheirAlpha) {
    home->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    Decoded picture(Png(Fit({200, 100})));
    ASSERT_TRUE(picture.Ok());
    Rgba half = picture.At(50, 50);
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(half.g, 0);
    // 0.5 * 255 is 127.5, so either way of rounding has to pass.
    EXPECT_NEAR(half.a, 128, 1);
}

// A 1600 x 800 picture of the 200 x 100 home has 8 pixels to a unit, so the red half is 800 pixels
// wide there but only 100 on the screen. The test looks at the texture chosen in the draw list, so
// no pixels have to be read.
TEST_F(ObjectPictureTest, SpritesAreRasterisedForThePicturesPixelsNotTheScreens) {
    Image* left = home->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Image>();
    left->SetSprite(Sprite::FromSvg(test::SolidSvg(10, 10, "#ff0000"), "red"));
    // The image's colour tints its sprite; white leaves the sprite's own red as it is.
    left->SetColor(Color::White());
    DrawList list;
    glm::ivec2 size;
    ASSERT_TRUE(ObjectPicture::Draw(*home, Fit({1600, 800}), list, size));
    EXPECT_EQ(size, glm::ivec2(1600, 800));
    const Texture* texture = nullptr;
    // Commands without a texture are skipped and the last textured one is kept.
    for (const DrawList::Command& command : list.Commands())
        if (command.texture) texture = command.texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_GE(texture->Width(), 800) << "a 100-pixel half of a 1600-pixel picture from a 100-pixel texture";
}

// A sprite in the world counts only when it belongs to the pictured object. While the tree stands
// apart, the home's picture keeps its 2:1 shape, 100 x 50; had the tree been taken in, the bounds
// would have changed.
TEST_F(ObjectPictureTest, WorldSpritesUnderTheObjectAreInThePicture) {
    GameObject* tree = world().CreateGameObject("Tree");
    tree->GetTransform()->SetPosition({-6, 0, 0});
    tree->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromSvg(test::SolidSvg(100, 100, "#00ff00"), "tree"));
    Decoded alone(Png(Fit({100, 100})));
    ASSERT_TRUE(alone.Ok());
    EXPECT_EQ(alone.Size(), glm::ivec2(100, 50)) << "a sprite elsewhere is not the home's";

    tree->GetTransform()->SetParent(home->GetTransform(), true);
    std::string error;
    DrawList list;
    glm::ivec2 size;
    // The tree's sprite is square, so fitted into 100 x 100 it fills the limit on both sides. Draw
    // gives the commands and the size, Png the finished file.
    ASSERT_TRUE(ObjectPicture::Draw(*tree, Fit({100, 100}), list, size));
    EXPECT_EQ(size, glm::ivec2(100, 100));
    std::optional<std::string> png = ObjectPicture::Png(*tree, Fit({100, 100}), error);
    ASSERT_TRUE(png) << error;
    Decoded picture(*png);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.At(50, 50), kGreen);
}

// Unlike the other pictures this one is cut from the screen, so the cover shows and the result is
// opaque. The request is made between two frames: the next Frame() draws although rasterising is
// off, hands over the pixels, and the frame after that is again only built.
TEST_F(ObjectPictureTest, TheNextDrawnFrameIsReadBackOpaqueWithEverythingOnTheScreenThere) {
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Headless(1920, 1080);
    ASSERT_TRUE(backend);
    // See-through where nothing is drawn, as a window's frame may hold it.
    camera->SetBackgroundColor(Color{0, 0, 1, 0});
    // The green cover spans screen pixels 1060..1460; the area starts 60 pixels left of it.
    const Rect area{1000, 390, 120, 100};
    Image* cover = world().Find("Cover")->GetComponent<Image>();
    // With a sprite the cover draws from a texture, whose backendHandle tells further down whether
    // its upload has been released.
    cover->SetSprite(Sprite::FromSvg(test::SolidSvg(10, 10, "#00ff00"), "cover"));
    cover->SetColor(Color::White());
    EXPECT_FALSE(ObjectPicture::ReadNextFrame(area, [](ObjectPicture::Pixels) {})) << "no backend";
    render.SetBackend(backend.get());
    // As in a headless run: frames are built, not drawn, till one is waited for.
    render.SetRasterise(false);
    Frame();
    EXPECT_EQ(render.LastDrawSeconds(), 0);
    int calls = 0;
    ObjectPicture::Pixels read;
    // The callback runs later, inside Frame(), so the variables it captures by reference have to
    // outlive that call.
    ASSERT_TRUE(ObjectPicture::ReadNextFrame(area, [&](ObjectPicture::Pixels pixels) {
        ++calls;
        read = std::move(pixels);
    }));
    EXPECT_EQ(calls, 0) << "read once the frame is drawn";
    Frame();
    EXPECT_GT(render.LastDrawSeconds(), 0) << "the frame waited for is drawn";
    // The cover is drawn last, so the list's last command carries its texture.
    const Texture* drawn = render.LastDrawList().Commands().back().texture;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->backendHandle, nullptr) << "its pictures are let go, as no other frame is drawn";
    Frame();
    EXPECT_EQ(render.LastDrawSeconds(), 0) << "and only that one";
    // The backend belongs to this test body and is destroyed before the fixture's render system,
    // so it is detached first, ahead of the assertions below that may return early.
    render.SetBackend(nullptr);
    render.SetRasterise(true);
    // Two frames have run since the request, so a count of one also shows that the callback is not
    // kept for later frames.
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(read.size, glm::ivec2(120, 100));
    // Rows follow one another without padding. The area starts at screen x 1000, so x = 30 is
    // screen 1030, left of the cover, and x = 90 is screen 1090, on it.
    auto at = [&](int x, int y) { return test::Unpack(read.rgba[size_t(y * read.size.x + x)]); };
    EXPECT_EQ(at(30, 50), kBlue) << "the screen's background";
    EXPECT_EQ(at(90, 50), kGreen) << "the cover over the home, as the screen shows it";
}

TEST_F(ObjectPictureTest, AnObjectThatDrawsNothingMakesNoPictureAndNoFile) {
    // The process id keeps test processes that run at the same time from sharing a file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("lb-object-picture-" + std::to_string(::getpid()) + ".png");
    // An inactive object draws nothing. Saving must then fail with a message that names the
    // object, and must not leave an empty file behind.
    home->SetActive(false);
    std::string error;
    EXPECT_FALSE(ObjectPicture::SavePng(*home, path.string(), Fit({100, 100}), error));
    EXPECT_NE(error.find("Home"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));

    home->SetActive(true);
    error.clear();
    ASSERT_TRUE(ObjectPicture::SavePng(*home, path.string(), Fit({100, 100}), error)) << error;
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    Decoded saved(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Size(), glm::ivec2(100, 50));
    std::filesystem::remove(path);
}

TEST_F(ObjectPictureTest, TextEntriesAreWrittenIntoTheFileAndReadBack) {
    ObjectPicture::Options options = Fit({100, 100});
    options.text = {{"Software", "Little test"}, {"Title", "A home"}};
    std::string png = Png(options);
    EXPECT_EQ(PngText::Find(png, "Software"), "Little test");
    EXPECT_EQ(PngText::Find(png, "Title"), "A home");
    EXPECT_EQ(PngText::Find(png, "Author"), std::nullopt);
    EXPECT_TRUE(Decoded(png).Ok()) << "the entries keep the file a PNG";

    // PNG does not allow an empty keyword. The whole picture is refused with an error; the entry
    // is not silently dropped.
    options.text = {{"", "no keyword"}};
    std::string error;
    EXPECT_FALSE(ObjectPicture::Png(*home, options, error));
    EXPECT_FALSE(error.empty());
}

TEST(PngTextTest, OnlyAnIntactEntryOfAPngFileIsFound) {
    // The smallest PNG header: signature and a 13-byte header chunk, then the end chunk.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89", 33);
    std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    std::optional<std::string> marked = PngText::Insert(header + end, "Software", "Little test");
    ASSERT_TRUE(marked);
    EXPECT_EQ(PngText::Find(*marked, "Software"), "Little test");

    std::string flipped = *marked;
    // Counted from the back: 12 bytes of end chunk and 4 of the entry's checksum, so the text's
    // last byte is the 17th from the end. Flipping its lowest bit turns "t" into "u" and the
    // checksum no longer matches.
    flipped[flipped.size() - 17] ^= 1;  // the text's last letter
    // 33 bytes of header leave 7 of the entry: its length and three letters of its chunk name.
    std::string cut = marked->substr(0, 40);
    std::string renamed = *marked;
    // The entry itself stays intact here; only the file's signature is broken.
    renamed[0] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"damaged", flipped}, Case{"cut short", cut}, Case{"not a PNG", renamed},
                          Case{"unmarked", header + end}, Case{"empty", ""}}) {
        EXPECT_EQ(PngText::Find(c.bytes, "Software"), std::nullopt) << c.name;
    }
    EXPECT_EQ(PngText::Insert("not a png", "Software", "x"), std::nullopt);
    // A PNG keyword may have at most 79 bytes, so 80 is the first length refused.
    EXPECT_EQ(PngText::Insert(header + end, std::string(80, 'k'), "x"), std::nullopt);
    // A zero byte separates keyword from text in the chunk, so the text may not contain one. The
    // explicit length 3 keeps it in the string.
    EXPECT_EQ(PngText::Insert(header + end, "Software", std::string("a\0b", 3)), std::nullopt);
}

}  // namespace
}  // namespace engine
