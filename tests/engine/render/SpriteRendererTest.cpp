/*
 * Draws sprites in a headless world and reads single pixels back to check size, flips, order,
 * visibility, tint and rotation. Tests build objects with Make or MakeSprite, change the renderer
 * or its transform, then call Draw for a new frame. The world origin falls on pixel (100, 50), one
 * unit covers 10 pixels, and pixel y runs downwards while world y runs up. Expected positions
 * follow from that mapping.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::kBlack;
using test::kBlue;
using test::kRed;
using test::Rgba;

class SpriteRendererTest : public test::HeadlessWorldTest {
protected:
    // The object's name also serves as the origin passed to FromSvg. Without a parent or position
    // the sprite sits at the world origin, centred on pixel (100, 50).
    SpriteRenderer* MakeSprite(const char* name, const std::string& svg, glm::vec3 position = {0, 0, 0},
                               Transform* parent = nullptr) {
        auto* r = Make(name, position, parent)->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::FromSvg(svg, name));
        return r;
    }
};

TEST_F(SpriteRendererTest, WorldSizeIsTheNativeSizeAtOneHundredPixelsPerUnitTimesTheScale) {
    // 200 x 100 SVG units: 2 x 1 world units, then scaled by 2: 4 x 2 units, 40 x 20 pixels.
    SpriteRenderer* r = MakeSprite("Box", test::SolidSvg(200, 100, "#ff0000"), {3, 1, 0});
    // Scaling changes what is drawn but not LocalSize, which stays at 2 x 1.
    r->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(r->LocalSize(), glm::vec2(2, 1));
    test::Frame frame = Draw();
    // Centred on world (3, 1): pixels x 110..150, y 30..50.
    EXPECT_EQ(frame.At(112, 32), kRed);
    // The two red samples lie 2 pixels inside opposite corners, and the black ones 3 pixels
    // outside each edge, so a wrong size or centre shows up.
    EXPECT_EQ(frame.At(148, 48), kRed);
    EXPECT_EQ(frame.At(107, 40), kBlack);
    EXPECT_EQ(frame.At(153, 40), kBlack);
    EXPECT_EQ(frame.At(130, 27), kBlack);
    EXPECT_EQ(frame.At(130, 53), kBlack);
}

TEST_F(SpriteRendererTest, FlipsMirrorThePictureInPlace) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        bool stacked;    // halves top and bottom, else left and right
        Rgba firstHalf;  // the left half, or the top half when stacked
    };
    // A flip across the axis that the colours are not divided along leaves the picture looking the
    // same, so flip y on the split picture still expects red first.
    const Case cases[] = {
        {"no flip, split", false, false, false, kRed}, {"flip x, split", true, false, false, kBlue},
        {"flip y, split", false, true, false, kRed},   {"no flip, stacked", false, false, true, kRed},
        {"flip y, stacked", false, true, true, kBlue}, {"flip x, stacked", true, false, true, kRed},
        {"both, split", true, true, false, kBlue},     {"both, stacked", true, true, true, kBlue},
    };
    auto split = Sprite::FromSvg(test::SplitSvg(400, 400, "#ff0000", "#0000ff"), "split");
    auto stacked = Sprite::FromSvg(test::StackedSvg(400, 400, "#ff0000", "#0000ff"), "stacked");
    // One renderer serves all the cases, so each case sets the sprite and both flips and nothing
    // carries over from the one before.
    SpriteRenderer* r = Make("Picture")->AddComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->SetSprite(c.stacked ? stacked : split);
        r->SetFlipX(c.flipX);
        r->SetFlipY(c.flipY);
        // The 4 x 4 unit picture spans pixels 80..120 by 30..70.
        test::Frame frame = Draw();
        glm::ivec2 first = c.stacked ? glm::ivec2(100, 40) : glm::ivec2(90, 50);
        glm::ivec2 second = c.stacked ? glm::ivec2(100, 60) : glm::ivec2(110, 50);
        EXPECT_EQ(frame.At(first.x, first.y), c.firstHalf);
        // The other half must show the other colour, so a picture filled with a single colour
        // can't pass.
        EXPECT_EQ(frame.At(second.x, second.y), c.firstHalf == kRed ? kBlue : kRed);
    }
}

TEST_F(SpriteRendererTest, HigherSortingOrdersDrawOnTopWhateverTheHierarchy) {
    SpriteRenderer* red = MakeSprite("Red", test::SolidSvg(100, 100, "#ff0000"));
    SpriteRenderer* blue = MakeSprite("Blue", test::SolidSvg(100, 100, "#0000ff"));
    EXPECT_EQ(Draw().At(100, 50), kBlue) << "equal orders: the later object is on top";
    red->SetSortingOrder(1);
    EXPECT_EQ(Draw().At(100, 50), kRed);
    blue->SetSortingOrder(2);
    EXPECT_EQ(Draw().At(100, 50), kBlue);
}

TEST_F(SpriteRendererTest, EqualOrdersDrawInHierarchyOrder) {
    GameObject* back = Make("Back");
    GameObject* front = Make("Front");
    // Blue is made before red, so creation order alone would put red on top; only the order of the
    // parents makes blue win.
    MakeSprite("Blue child of front", test::SolidSvg(100, 100, "#0000ff"), {}, front->GetTransform());
    MakeSprite("Red child of back", test::SolidSvg(100, 100, "#ff0000"), {}, back->GetTransform());
    EXPECT_EQ(Draw().At(100, 50), kBlue) << "a later sibling's subtree is above an earlier one's";
    // Moving the parent to the front of its siblings makes its subtree draw first, and therefore
    // underneath.
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(Draw().At(100, 50), kRed);
}

TEST_F(SpriteRendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    SpriteRenderer* r = MakeSprite("Red", test::SolidSvg(100, 100, "#ff0000"));
    r->SetEnabled(false);
    EXPECT_EQ(Draw().At(100, 50), kBlack);
    r->SetEnabled(true);
    // The renderer is enabled again by now, so the inactive object alone must keep it from being
    // drawn.
    r->GetGameObject()->SetActive(false);
    EXPECT_EQ(Draw().At(100, 50), kBlack);
    r->GetGameObject()->SetActive(true);
    EXPECT_EQ(Draw().At(100, 50), kRed);
}

TEST_F(SpriteRendererTest, ColourTintsAndRotationTurnsThePicture) {
    // A 6 x 1 unit white bar, tinted blue and turned a quarter: it then stands 6 units tall.
    SpriteRenderer* r = MakeSprite("Bar", test::SolidSvg(600, 100, "#ffffff"));
    r->SetColor(Color::Hex(0x0000ff));
    r->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    test::Frame frame = Draw();
    // The turned bar covers pixels 95..105 by 20..80, so y 25 and 75 are near its ends. The black
    // samples at x 75 and 125 would lie inside the bar if it had not turned, since it would then
    // span x 70..130.
    EXPECT_EQ(frame.At(100, 25), kBlue);
    EXPECT_EQ(frame.At(100, 75), kBlue);
    EXPECT_EQ(frame.At(75, 50), kBlack);
    EXPECT_EQ(frame.At(125, 50), kBlack);
}

TEST_F(SpriteRendererTest, SpritesOffScreenAreLeftOutOfTheDrawList) {
    MakeSprite("Far away", test::SolidSvg(100, 100, "#ff0000"), {50, 0, 0});
    MakeSprite("Visible", test::SolidSvg(100, 100, "#0000ff"), {0, 0, 0});
    engine.Frame(0.016f);
    // At x = 50 the first sprite is 500 pixels right of the centre, so the single draw call
    // belongs to the visible one.
    EXPECT_EQ(render.DrawCallCount(), 1);
}

}  // namespace
}  // namespace engine
