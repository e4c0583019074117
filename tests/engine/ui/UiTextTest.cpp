/*
 * Renders a Text component through real frames and checks the texture it makes and the quad that
 * shows it. The fixture points the asset root at the built assets, registers the UI types and puts
 * one 400 x 200 label at the centre of the canvas. Each test changes the label or the screen, runs
 * a frame through Drawn(), then reads the texture's size and pixels or the last four vertices of
 * the draw list. The asset root is shared by the whole process, so the fixture saves it and puts
 * it back.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using test::ScreenBox;

// The screen box of the frame's last quad.
ScreenBox LastQuad(const DrawList& list) { return test::BoxOf(list, list.Vertices().size() - 4, 4); }

// Text over the built assets, which hold the Andika font.
class UiTextTest : public test::UiTest {
protected:
    // The old root is read in the initialiser list, before the body replaces it; read any later,
    // it would be the test's own root.
    UiTextTest() : previousRoot_(Resources::AssetRoot()) {
        Resources::SetAssetRoot(LB_TEST_ASSETS);
        RegisterUiTypes();
        text = MakeUi("Label", {0, 0}, {400, 200})->AddComponent<Text>();
        text->SetText("Build a house");
        text->SetFontSize(40);
    }
    ~UiTextTest() override { Resources::SetAssetRoot(previousRoot_); }

    // Runs a whole frame before handing out the list, so changes made to the label since the last
    // call are in it.
    const DrawList& Drawn() {
        Frame();
        return render.LastDrawList();
    }

    Text* text = nullptr;

private:
    std::string previousRoot_;
};

TEST_F(UiTextTest, AndikaLoadsAsAResource) {
    std::shared_ptr<Font> font = Resources::Load<Font>(Font::kDefaultPath);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->AtPixelSize(40), nullptr);
}

TEST_F(UiTextTest, RendersAtTheOnScreenPixelSizeSoItStaysCrisp) {
    Drawn();
    const Texture* small = text->RenderedTexture();
    ASSERT_NE(small, nullptr);
    // Kept as a number, since a later frame may replace the texture that small points to. One line
    // of size 40 must come out taller than 40 pixels but shorter than two such lines.
    int smallHeight = small->Height();
    EXPECT_GT(smallHeight, 40);
    EXPECT_LT(smallHeight, 80);
    // The texture is white; the colour tints it.
    EXPECT_EQ(small->Pixels()[size_t(small->Width()) * size_t(small->Height() / 2) + small->Width() / 2] & 0xffffff,
              0xffffffu);

    // The scaler matches the height, so 2160 / 1080 doubles every canvas unit to two pixels and
    // the same label needs a texture about twice as high.
    Screen::SetSize(3840, 2160);
    Drawn();
    ASSERT_NE(text->RenderedTexture(), nullptr);
    EXPECT_NEAR(text->RenderedTexture()->Height(), 2 * smallHeight, 3);
    // Drawn at the same share of the screen: one texel per pixel.
    ScreenBox b = LastQuad(render.LastDrawList());
    EXPECT_NEAR(b.maxY - b.minY, text->RenderedTexture()->Height(), 0.5f);
}

TEST_F(UiTextTest, TextureIsKeptUntilTheTextOrItsSizeChanges) {
    Drawn();
    const Texture* first = text->RenderedTexture();
    Drawn();
    EXPECT_EQ(text->RenderedTexture(), first);
    text->SetColor({1, 0, 0, 1});
    // The tint travels in the vertices: red 1 becomes 255 and green 0 stays 0, while the texture
    // is the same object as before.
    const DrawList& list = Drawn();
    EXPECT_EQ(text->RenderedTexture(), first) << "a colour change only tints";
    EXPECT_EQ(list.Vertices().back().r, 255);
    EXPECT_EQ(list.Vertices().back().g, 0);

    text->SetText("Build a bigger house");
    Drawn();
    ASSERT_NE(text->RenderedTexture(), nullptr);
    int longer = text->RenderedTexture()->Width();
    text->SetText("Hut");
    Drawn();
    EXPECT_LT(text->RenderedTexture()->Width(), longer);
    // The label is the only thing drawn on this canvas, so an empty string must leave no vertices
    // at all.
    text->SetText("");
    EXPECT_TRUE(Drawn().Vertices().empty());
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInsideItsRect) {
    struct Case {
        Text::Alignment alignment;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {Text::Alignment::UpperLeft, 0, 0},   {Text::Alignment::MiddleCenter, 1, 1},
        {Text::Alignment::LowerRight, 2, 2},  {Text::Alignment::UpperRight, 2, 0},
        {Text::Alignment::LowerLeft, 0, 2},   {Text::Alignment::MiddleLeft, 0, 1},
    };
    // The rect spans screen x 760..1160 and y 440..640.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        text->SetAlignment(c.alignment);
        ScreenBox b = LastQuad(Drawn());
        // Picks the edge or middle that the alignment pins. For LowerRight, column 2 and row 2
        // compare maxX with 760 + 400 = 1160 and maxY with 440 + 200 = 640; screen y grows
        // downwards, so row 0 is minY.
        const float x[3] = {b.minX, (b.minX + b.maxX) / 2, b.maxX};
        const float y[3] = {b.minY, (b.minY + b.maxY) / 2, b.maxY};
        EXPECT_NEAR(x[c.column], 760 + 200 * c.column, 1e-3);
        EXPECT_NEAR(y[c.row], 440 + 100 * c.row, 1e-3);
    }
}

TEST_F(UiTextTest, LongTextWrapsAtTheRectWidthUnlessWrappingIsOff) {
    text->SetText("A little builder builds a little house with a red roof and a blue door");
    Drawn();
    ASSERT_NE(text->RenderedTexture(), nullptr);
    EXPECT_LE(text->RenderedTexture()->Width(), 400);
    int wrappedHeight = text->RenderedTexture()->Height();
    // Without wrapping the sentence becomes one line, wider than the 400 pixel rect and lower than
    // the wrapped block.
    text->SetWrap(false);
    Drawn();
    EXPECT_GT(text->RenderedTexture()->Width(), 400);
    EXPECT_LT(text->RenderedTexture()->Height(), wrappedHeight);
}

TEST_F(UiTextTest, MissingFontIsLoggedOnceAndDrawsNothing) {
    Resources::SetAssetRoot("/nonexistent");
    Text* orphan = MakeUi("Orphan", {0, 300}, {400, 100})->AddComponent<Text>();
    orphan->SetText("No font here");
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    // Two frames, so that a message repeated per frame would be counted twice. The count looks for
    // "Orphan" because the fixture's own label has no font under this root either.
    Drawn();
    Drawn();
    Log::SetCapture(nullptr);
    EXPECT_EQ(orphan->RenderedTexture(), nullptr);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("Orphan") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace engine
