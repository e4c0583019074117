/*
 * Pins down how a canvas is sized to the screen. The first tests call the static ScaleFactorFor
 * directly with numbers; the CanvasFitTest ones go through the fixture's canvas, scaler and
 * camera. There a screen, scaler or camera setting is changed, then Frame() or Refresh() applies
 * it, and after that the rect's size, scale and position are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using Mode = CanvasScaler::ScreenMatchMode;

TEST(CanvasScalerTest, ScaleFactorAveragesWidthAndHeightRatiosInLogSpace) {
    struct Case {
        const char* name;
        glm::vec2 screen, reference;
        float match;
        Mode mode;
        float expected;
    };
    // The portrait width ratio is 480/640 = 0.75 and the height ratio 640/480 = 1.333. Halfway
    // between their logarithms is 0, so the factor is 1, where a plain average would give 1.042.
    // Expand takes the smaller ratio and Shrink the larger, whatever match says.
    const Case cases[] = {
        {"portrait screen, match width", {480, 640}, {640, 480}, 0, Mode::MatchWidthOrHeight, 0.75f},
        {"portrait screen, match height", {480, 640}, {640, 480}, 1, Mode::MatchWidthOrHeight, 4 / 3.f},
        {"portrait screen, halfway", {480, 640}, {640, 480}, 0.5f, Mode::MatchWidthOrHeight, 1},
        {"portrait screen, expand", {480, 640}, {640, 480}, 0.5f, Mode::Expand, 0.75f},
        {"portrait screen, shrink", {480, 640}, {640, 480}, 0.5f, Mode::Shrink, 4 / 3.f},
        {"wide phone, match width", {2400, 1080}, {1920, 1080}, 0, Mode::MatchWidthOrHeight, 1.25f},
        {"wide phone, match height", {2400, 1080}, {1920, 1080}, 1, Mode::MatchWidthOrHeight, 1},
        {"double size", {3840, 2160}, {1920, 1080}, 0.3f, Mode::MatchWidthOrHeight, 2},
        {"match above one clamps", {480, 640}, {640, 480}, 7, Mode::MatchWidthOrHeight, 4 / 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, c.reference, c.match, c.mode), c.expected, 1e-5);
    }
}

// A zero screen width has no finite logarithm, and even at weight 0 would give NaN; a zero
// reference divides by zero. Both must yield 1.
TEST(CanvasScalerTest, DegenerateSizesFallBackToOne) {
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({0, 1080}, {1920, 1080}, 1, Mode::MatchWidthOrHeight), 1);
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({1920, 1080}, {0, 0}, 0, Mode::Expand), 1);
}

class CanvasFitTest : public test::UiTest {};

TEST_F(CanvasFitTest, MatchingHeightKeepsTheCanvas1080TallAndOneUnitAHundredthOfAWorldUnit) {
    struct Case {
        int width;
        float canvasWidth;
    };
    for (Case c : {Case{1920, 1920}, Case{2400, 2400}, Case{1440, 1440}}) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, 1080);
        Frame();
        RectTransform* rt = canvasObject->GetRectTransform();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
        EXPECT_NEAR(rt->Size().x, c.canvasWidth, 1e-3);
        EXPECT_NEAR(rt->Size().y, 1080, 1e-3);
        EXPECT_NEAR(rt->LocalScale().x, 0.01f, 1e-7);
        EXPECT_EQ(rt->LocalScale().x, rt->LocalScale().y);
        // Planted 100 units in front of the camera, centred on it.
        EXPECT_EQ(rt->Position(), glm::vec3(0, 0, 90));
        // The canvas's corners land on the screen's corners.
        EXPECT_NEAR(camera->WorldToScreenPoint(rt->WorldCorners()[1]).x, 0, 1e-2);
        // Corner 1 is top left and corner 3 bottom right; screen y grows downwards, so the bottom
        // edge is at 1080.
        EXPECT_NEAR(camera->WorldToScreenPoint(rt->WorldCorners()[3]).x, float(c.width), 1e-2);
        EXPECT_NEAR(camera->WorldToScreenPoint(rt->WorldCorners()[3]).y, 1080, 1e-2);
    }
}

TEST_F(CanvasFitTest, MatchingWidthScalesAWideScreenUp) {
    scaler->SetMatchWidthOrHeight(0);
    Screen::SetSize(2400, 1080);
    Frame();
    RectTransform* rt = canvasObject->GetRectTransform();
    // The width ratio is 2400/1920 = 1.25, so the canvas is 1920 by 1080/1.25 = 864 units. Those
    // 864 units must fill the 10.8 world units the camera shows.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.25f);
    EXPECT_NEAR(rt->Size().x, 1920, 1e-3);
    EXPECT_NEAR(rt->Size().y, 864, 1e-3);
    EXPECT_NEAR(rt->LocalScale().x, 10.8f / 864, 1e-7);
}

TEST_F(CanvasFitTest, OneCanvasUnitIsTwiceTheOrthographicSizeOverTheCanvasHeight) {
    camera->SetOrthographicSize(5);
    camera->GetTransform()->SetPosition({3, -2, -10});
    canvas->SetPlaneDistance(50);
    canvas->Refresh();
    RectTransform* rt = canvasObject->GetRectTransform();
    EXPECT_NEAR(rt->LocalScale().x, 10 / 1080.f, 1e-7);
    // Plane distance 50 from a camera at z -10 puts the canvas at z 40, and x and y follow the
    // camera.
    EXPECT_EQ(rt->Position(), glm::vec3(3, -2, 40));
}

TEST_F(CanvasFitTest, ChildrenStretchedToTheCanvasFollowAScreenChange) {
    GameObject* panel = MakeUi("Panel", {0, 0}, {0, 0});
    // Stretched anchors with a zero size give the panel its parent's size.
    panel->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    Screen::SetSize(2400, 1080);
    Frame();
    EXPECT_EQ(panel->GetRectTransform()->Size(), glm::vec2(2400, 1080));
}

TEST_F(CanvasFitTest, CanvasBoundToItsOwnCameraIgnoresTheMainOne) {
    GameObject* other = world().CreateGameObject("UI Camera");
    other->GetTransform()->SetPosition({100, 0, -10});
    auto* uiCamera = other->AddComponent<Camera>();
    uiCamera->SetOrthographicSize(2);
    canvas->SetCamera(uiCamera);
    canvas->Refresh();
    RectTransform* rt = canvasObject->GetRectTransform();
    EXPECT_EQ(rt->Position(), glm::vec3(100, 0, 90));
    // Twice the orthographic size 2 is 4 world units, spread over 1080 canvas units.
    EXPECT_NEAR(rt->LocalScale().x, 4 / 1080.f, 1e-7);
}

}  // namespace
}  // namespace engine
