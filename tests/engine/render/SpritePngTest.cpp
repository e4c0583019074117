/*
 * Encodes tiny pixel arrays to PNG in memory and decodes them through Sprite, so expected texels
 * are known exactly and no files are needed. The tests cover the decoded pixels, alpha lookup
 * through a UV rect, and rejected input. Sprites built straight from a texture are checked as
 * well.
 */
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A PNG of the given RGBA pixels (memory order R, G, B, A), encoded by SDL_image.
std::vector<uint8_t> EncodePng(int width, int height, std::vector<uint32_t> pixels) {
    // SDL does not copy these pixels, so the by-value vector has to outlive the surface. The pitch
    // is width * 4 because rows are tightly packed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // The memory stream can't grow, so the encoded picture has to fit in these 64 KiB.
    std::vector<uint8_t> bytes(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // Passing 0 keeps the stream open, because its position after the write is the encoded length
    // that the buffer is cut to.
    IMG_SavePNG_RW(surface, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

// On a little-endian machine the lowest byte is red and the highest is alpha, so 0xff0000ff is
// stored as ff 00 00 ff.
constexpr uint32_t kPngClear = 0x00000000u;
constexpr uint32_t kPngRed = 0xff0000ffu;
constexpr uint32_t kPngGreen = 0xff00ff00u;

TEST(SpritePngTest, DecodesToItsPixelsAtTheirNativeSize) {
    // 3 x 2, top row first: the top-left texel is transparent.
    const std::vector<uint32_t> pixels = {kPngClear, kPngRed, kPngRed, kPngGreen, kPngGreen, kPngRed};
    auto sprite = Sprite::FromPng(EncodePng(3, 2, pixels), "Sprites/Tiny");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize(), glm::vec2(3, 2));
    // Unlike an SVG, a PNG is not rasterised per size: asking for 300 x 200 still gives the 3 x 2
    // texels.
    const Texture* texture = sprite->TextureForSize(300, 200);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), pixels);
    // Sprite coordinates run from the bottom-left.
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1f, 0.9f}), 0);
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1f, 0.1f}), 1);
}

TEST(SpritePngTest, AlphaAtFollowsTheUvRectOfASheetCell) {
    // Two cells side by side: the left one transparent, the right one opaque.
    auto sprite = Sprite::FromPng(EncodePng(2, 1, {kPngClear, kPngRed}), "Sprites/Sheet");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.25f, 0.5f}), 0);
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.75f, 0.5f}), 1);
    sprite->SetUvRect({0, 0, 0.5f, 1});
    // Points are relative to the cell: 0.9 across the left half is 0.45 of the sheet, still in the
    // clear texel.
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.9f, 0.5f}), 0);
    sprite->SetUvRect({0.5f, 0, 0.5f, 1});
    // Here 0.5 + 0.1 * 0.5 = 0.55, which lands in the red texel.
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1f, 0.5f}), 1);
}

TEST(SpritePngTest, BadBytesLogTheirOriginAndGiveNull) {
    // No bytes, bytes of no known format, and a PNG signature cut one byte short.
    const std::vector<std::vector<uint8_t>> cases = {{}, {'n', 'o', 'p', 'e'}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a}};
    for (const auto& bytes : cases) {
        std::vector<std::string> logged;
        Log::SetCapture(&logged);
        auto sprite = Sprite::FromPng(bytes, "Sprites/Corrupt");
        Log::SetCapture(nullptr);
        EXPECT_FALSE(sprite);
        EXPECT_THAT(logged, ::testing::ElementsAre(::testing::HasSubstr("Sprites/Corrupt")));
    }
}

TEST(SpritePngTest, FromTextureTakesTheTexturesSizeUnlessGivenOne) {
    auto texture = std::make_shared<Texture>(4, 2, std::vector<uint32_t>(8, kPngRed));
    // A zero size stands for the texture's own.
    EXPECT_EQ(Sprite::FromTexture(texture, {0, 0})->NativeSize(), glm::vec2(4, 2));
    EXPECT_EQ(Sprite::FromTexture(texture, {40, 20})->NativeSize(), glm::vec2(40, 20));
    EXPECT_EQ(Sprite::FromTexture(texture, {})->TextureForSize(1, 1), texture.get());
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    EXPECT_FALSE(Sprite::FromTexture(nullptr, {1, 1}));
    Log::SetCapture(nullptr);
    EXPECT_THAT(logged, ::testing::SizeIs(1));
}

}  // namespace
}  // namespace engine
