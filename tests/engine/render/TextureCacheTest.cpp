#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::Rgba;

// Four one-unit squares in a row, each its own SVG colour; pixel centres at x 40, 80, 120 and 160.
class TextureCacheTest : public test::HeadlessWorldTest {
protected:
    static constexpr std::array<const char*, 4> kFills{"#ff0000", "#00ff00", "#0000ff", "#ffffff"};
    static constexpr std::array<Rgba, 4> kColours{test::kRed, test::kGreen, test::kBlue, Rgba{255, 255, 255, 255}};

    TextureCacheTest() {
        TextureCache::Clear();
        TextureCache::ResetStatistics();
        for (int i = 0; i < 4; ++i) {
            GameObject* go = Make("square", {-6.f + 4.f * float(i), 0, 0});
            auto* renderer = go->AddComponent<SpriteRenderer>();
            sprites[size_t(i)] = Sprite::FromSvg(test::SolidSvg(100, 100, kFills[size_t(i)]), kFills[size_t(i)]);
            renderer->SetSprite(sprites[size_t(i)]);
            squares[size_t(i)] = go;
        }
    }
    ~TextureCacheTest() override {
        TextureCache::SetBudgetBytes(TextureCache::kDefaultBudgetBytes);
        TextureCache::Clear();
        TextureCache::ResetStatistics();
    }

    // Draws a frame showing only the listed squares, and checks each shows its own colour.
    test::Frame DrawOnly(std::initializer_list<int> shown) {
        for (GameObject* go : squares) go->SetActive(false);
        for (int i : shown) squares[size_t(i)]->SetActive(true);
        test::Frame frame = Draw();
        for (int i : shown) EXPECT_EQ(frame.At(40 + 40 * i, 50), kColours[size_t(i)]) << "square " << i;
        // The squares draw in the order they were made, one command each. Asking the sprite would
        // count as drawing it.
        const auto& commands = render.LastDrawList().Commands();
        EXPECT_EQ(commands.size(), shown.size());
        size_t k = 0;
        for (int i : shown)
            if (k < commands.size()) textures[size_t(i)] = commands[k++].texture;
        return frame;
    }
    const Texture& TextureOf(int i) { return *textures[size_t(i)]; }
    bool Uploaded(int i) { return TextureOf(i).backendHandle != nullptr; }

    std::array<std::shared_ptr<Sprite>, 4> sprites;
    std::array<GameObject*, 4> squares{};
    // Each square's texture as last drawn.
    std::array<const Texture*, 4> textures{};
};

TEST_F(TextureCacheTest, AnUploadedTextureKeepsNoPixelsInMemoryAndCountsItsBytesOnce) {
    DrawOnly({0});
    const Texture& drawn = TextureOf(0);
    EXPECT_TRUE(drawn.backendHandle);
    EXPECT_FALSE(drawn.Prepared()) << "the backend's copy is the only one";
    EXPECT_EQ(drawn.HeldBytes(), 0u) << "its memory is given back, not only emptied";
    EXPECT_EQ(TextureCache::Bytes(), drawn.Bytes());
    DrawOnly({0});
    EXPECT_EQ(TextureCache::Bytes(), drawn.Bytes()) << "drawn again, counted once";
    EXPECT_EQ(TextureCache::Misses(), 1u);
    EXPECT_GE(TextureCache::Hits(), 1u);
}

// Frames that are built but not drawn (headless runs) rasterise nothing, yet count what a window holds.
TEST_F(TextureCacheTest, FramesBuiltButNotDrawnCountTheSameBytesAndRasteriseNothing) {
    render.SetRasterise(false);
    double rasterised = Sprite::RasterisingSeconds();
    DrawOnly({});
    for (GameObject* go : squares) go->SetActive(true);
    engine.Frame(0.016f);
    EXPECT_EQ(Sprite::RasterisingSeconds(), rasterised);
    for (size_t i = 0; i < 4; ++i) textures[i] = render.LastDrawList().Commands().at(i).texture;
    EXPECT_EQ(TextureCache::Bytes(), 4 * TextureOf(0).Bytes());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Uploaded(i)) << i;
        EXPECT_FALSE(TextureOf(i).Prepared()) << i;
    }
    render.SetRasterise(true);
}

TEST_F(TextureCacheTest, OverBudgetItLetsGoOfWhatWasDrawnLongestAgoButNeverOfThisFrames) {
    size_t one = 0;
    DrawOnly({0});
    one = TextureCache::Bytes();
    TextureCache::SetBudgetBytes(2 * one);
    DrawOnly({1});
    DrawOnly({2});
    // Square 0 was drawn longest ago: it goes, the two drawn since stay.
    EXPECT_EQ(TextureCache::Bytes(), 2 * one);
    EXPECT_FALSE(Uploaded(0));
    EXPECT_TRUE(Uploaded(1));
    EXPECT_TRUE(Uploaded(2));

    // One frame that needs more than the budget keeps all it draws, and still draws all of them.
    DrawOnly({0, 1, 2, 3});
    EXPECT_EQ(TextureCache::Bytes(), 4 * one);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Uploaded(i)) << i;

    // The next new picture brings it back under budget, keeping the ones drawn lately.
    auto fifth = Sprite::FromSvg(test::SolidSvg(100, 100, "#000000"), "fifth");
    squares[0]->GetComponent<SpriteRenderer>()->SetSprite(fifth);
    DrawOnly({2, 3});
    for (GameObject* go : squares) go->SetActive(false);
    for (int i : {0, 2, 3}) squares[size_t(i)]->SetActive(true);
    Draw();
    EXPECT_LE(TextureCache::Bytes(), 3 * one) << "over budget only by what this frame draws";
    EXPECT_TRUE(Uploaded(2) && Uploaded(3));
    EXPECT_FALSE(Uploaded(1));
}

TEST_F(TextureCacheTest, WhatTheNewSceneDoesNotDrawIsLetGoAndDrawsAgainWhenNeeded) {
    DrawOnly({0, 1});
    DrawOnly({2});
    TextureCache::EvictNotDrawnSince(Time::FrameCount());
    EXPECT_FALSE(Uploaded(0));
    EXPECT_FALSE(Uploaded(1));
    EXPECT_TRUE(Uploaded(2));
    EXPECT_EQ(TextureCache::TextureCount(), 1u);
    uint64_t misses = TextureCache::Misses();
    DrawOnly({0, 2});
    EXPECT_EQ(TextureCache::Misses(), misses + 1) << "square 0 is rasterised again";
    EXPECT_EQ(TextureCache::PeakBytes(), 3 * TextureOf(0).Bytes()) << "all three, before the change let go";
}

// An animation's next frame rasterised ahead holds pixels before it is drawn: they count, and they go
// like any others when it is not drawn after all.
TEST_F(TextureCacheTest, PixelsMadeAheadCountAndGoWhenNotDrawn) {
    DrawOnly({0});
    const size_t one = TextureCache::Bytes();
    sprites[1]->PrepareLike(*sprites[0]);
    EXPECT_EQ(TextureCache::Bytes(), 2 * one);
    EXPECT_EQ(TextureCache::TextureCount(), 2u);
    DrawOnly({0});
    TextureCache::EvictNotDrawnSince(Time::FrameCount());
    EXPECT_EQ(TextureCache::Bytes(), one) << "the frame made ahead was never drawn";
    EXPECT_EQ(TextureCache::TextureCount(), 1u);
}

TEST_F(TextureCacheTest, ATextureThatDiesLeavesTheCache) {
    DrawOnly({0, 1});
    size_t before = TextureCache::Bytes();
    squares[1]->GetComponent<SpriteRenderer>()->SetSprite(nullptr);
    sprites[1].reset();
    EXPECT_EQ(TextureCache::Bytes(), before / 2);
    EXPECT_EQ(TextureCache::TextureCount(), 1u);
}

}  // namespace
}  // namespace engine
