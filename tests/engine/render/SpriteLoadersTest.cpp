/*
 * Writes picture files into a temporary asset tree and loads them through Resources, checking that
 * the registered loaders find SVG and PNG files from a path without extension. Loading the same
 * path again must give the same sprite, and a file that can't be decoded must give null plus a log
 * entry naming the file.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoaders.h"
#include "engine/resource/Resources.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/resource/TempAssetTree.h"

namespace engine {
namespace {

class SpriteLoadersTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSpriteLoaders(); }

    test::TempAssetTree tree;
};

TEST_F(SpriteLoadersTest, SvgFilesLoadAsSpritesByPathWithoutExtension) {
    tree.Write("resources/Sprites/Ball.svg", test::SolidSvg(120, 80, "#ff0000"));
    auto sprite = Resources::Load<Sprite>("Sprites/Ball");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize(), glm::vec2(120, 80));
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Ball"), sprite) << "cached";
}

TEST_F(SpriteLoadersTest, BrokenSpriteFilesAreLoggedWithTheirFileAndGiveNull) {
    tree.Write("resources/Sprites/Broken.svg", "<svg");
    tree.Write("resources/Sprites/Broken2.png", "not a png");
    std::vector<std::string> logged;
    // The capture holds a pointer to a local vector, so it is reset to null before that vector
    // goes out of scope.
    Log::SetCapture(&logged);
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Broken"));
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Broken2"));
    Log::SetCapture(nullptr);
    EXPECT_THAT(logged, ::testing::Contains(::testing::HasSubstr("Sprites/Broken.svg")));
    EXPECT_THAT(logged, ::testing::Contains(::testing::HasSubstr("Sprites/Broken2.png")));
}

}  // namespace
}  // namespace engine
