#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectClip.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using test::kBlack;
using test::kRed;

// A canvas over the 200 x 100 headless world without a scaler, so canvas point (x, y) is pixel
// (100 + x, 50 - y). An 80 x 40 frame at the centre clips a red picture twice its size.
class UiRectClipPixelsTest : public test::HeadlessWorldTest {
protected:
    UiRectClipPixelsTest() {
        GameObject* canvasObject = engine.GetWorld().CreateGameObject("Canvas", nullptr, true);
        canvasObject->AddComponent<Canvas>();
        frame = engine.GetWorld().CreateGameObject("Frame", canvasObject->GetTransform(), true);
        frame->GetRectTransform()->SetSizeDelta({80, 40});
        clip = frame->AddComponent<RectClip>();
        GameObject* go = engine.GetWorld().CreateGameObject("Picture", frame->GetTransform(), true);
        go->GetRectTransform()->SetSizeDelta({160, 80});
        picture = go->AddComponent<Image>();
        picture->SetColor(Color::Hex(0xff0000));
    }

    GameObject* frame = nullptr;
    RectClip* clip = nullptr;
    Image* picture = nullptr;
};

// Upright pictures are copied as rectangles by the software renderer, turned ones go through its
// triangles: both must stay inside the frame.
TEST_F(UiRectClipPixelsTest, ContentIsDrawnOnlyInsideItsFrame) {
    struct Case {
        const char* name;
        float degrees;
        bool textured;
    };
    const Case cases[] = {{"upright", 0, false}, {"turned", 20, false}, {"turned sprite", 20, true}};
    std::shared_ptr<Sprite> red = Sprite::FromSvg(test::SolidSvg(16, 8, "#ff0000"), "red");
    // Pixels the picture covers in every case: one inside the frame, three outside it.
    const glm::ivec2 inside{100, 50};
    const glm::ivec2 outside[] = {{30, 50}, {100, 15}, {75, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture->GetTransform()->SetLocalEulerAngles({0, 0, c.degrees});
        picture->SetSprite(c.textured ? red : nullptr);
        picture->SetColor(c.textured ? Color::White() : Color::Hex(0xff0000));
        clip->SetEnabled(false);
        test::Frame unclipped = Draw();
        for (glm::ivec2 p : outside)
            ASSERT_EQ(unclipped.At(p.x, p.y), kRed) << "the picture reaches " << p.x << ", " << p.y;
        clip->SetEnabled(true);
        test::Frame clipped = Draw();
        EXPECT_EQ(clipped.At(inside.x, inside.y), kRed);
        for (glm::ivec2 p : outside) EXPECT_EQ(clipped.At(p.x, p.y), kBlack) << "at " << p.x << ", " << p.y;
    }
}

// The 1920 x 1080 canvas of the UI tests, where canvas point (x, y) is pixel (960 + x, 540 - y).
class UiRectClipTest : public test::UiTest {
protected:
    GameObject* ClipFrame(const char* name, glm::vec2 center, glm::vec2 size, Transform* parent = nullptr) {
        GameObject* go = MakeUi(name, center, size, parent);
        go->AddComponent<RectClip>();
        return go;
    }
    // Runs a frame and returns what it drew.
    const DrawList& Drawn() {
        engine.Frame(kDt);
        return render.LastDrawList();
    }
    // The screen rectangle a command is clipped to; empty when it is not clipped.
    static Rect ClipOf(const DrawList& list, int command) {
        int clip = list.Commands()[command].clip;
        return clip < 0 ? Rect{} : list.Clips()[clip];
    }
};

TEST_F(UiRectClipTest, NestedClipsIntersectAndCloseWithTheirObject) {
    GameObject* outer = ClipFrame("Outer", {0, 0}, {400, 200});
    GameObject* inner = ClipFrame("Inner", {150, 50}, {200, 200}, outer->GetTransform());
    // Distinct sprites keep the three images in three commands whatever their clips.
    std::shared_ptr<Sprite> sprites[3];
    const char* colours[3] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 0; i < 3; ++i) sprites[i] = Sprite::FromSvg(test::SolidSvg(8, 8, colours[i]), colours[i]);
    MakeImage("In both", {0, 0}, {50, 50}, inner->GetTransform())->SetSprite(sprites[0]);
    MakeImage("In the outer only", {0, 0}, {50, 50}, outer->GetTransform())->SetSprite(sprites[1]);
    MakeImage("Unclipped", {0, 0}, {50, 50})->SetSprite(sprites[2]);
    const DrawList& list = Drawn();
    ASSERT_EQ(list.DrawCallCount(), 3);
    // Outer: x 760..1160, y 440..640; inner: x 1010..1210, y 390..590.
    EXPECT_EQ(ClipOf(list, 0), (Rect{1010, 440, 150, 150}));
    EXPECT_EQ(ClipOf(list, 1), (Rect{760, 440, 400, 200}));
    EXPECT_EQ(list.Commands()[2].clip, -1);
}

// The draw list clips to screen rectangles, so a turned or scaled clip cuts to the box around it.
TEST_F(UiRectClipTest, ATurnedOrScaledClipCutsToItsBoxOnTheScreen) {
    struct Case {
        const char* name;
        float degrees;
        float parentScale;
        Rect expected;
    };
    const Case cases[] = {
        {"upright", 0, 1, {860, 490, 200, 100}},
        {"a quarter turn", 90, 1, {910, 440, 100, 200}},
        {"under a parent scaled twice", 0, 2, {760, 440, 400, 200}},
    };
    GameObject* parent = MakeUi("Parent", {0, 0}, {10, 10});
    GameObject* frame = ClipFrame("Frame", {0, 0}, {200, 100}, parent->GetTransform());
    MakeImage("Content", {0, 0}, {50, 50}, frame->GetTransform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->GetTransform()->SetLocalEulerAngles({0, 0, c.degrees});
        parent->GetTransform()->SetLocalScale(glm::vec3(c.parentScale));
        const DrawList& list = Drawn();
        ASSERT_EQ(list.DrawCallCount(), 1);
        Rect clip = ClipOf(list, 0);
        EXPECT_NEAR(clip.x, c.expected.x, 1e-3);
        EXPECT_NEAR(clip.y, c.expected.y, 1e-3);
        EXPECT_NEAR(clip.width, c.expected.width, 1e-3);
        EXPECT_NEAR(clip.height, c.expected.height, 1e-3);
    }
}

TEST_F(UiRectClipTest, SpritesUnderEqualClipsStayOneDrawCall) {
    std::shared_ptr<Sprite> sprite = Sprite::FromSvg(test::SolidSvg(8, 8, "#ff0000"), "red");
    auto images = [&](Transform* parent, int count) {
        for (int i = 0; i < count; ++i) MakeImage("Image", {i * 20.f, 0}, {16, 16}, parent)->SetSprite(sprite);
    };
    // Two frames over the same screen rectangle, one elsewhere, then the canvas itself.
    images(ClipFrame("A", {0, 0}, {200, 100})->GetTransform(), 3);
    images(ClipFrame("B, over A", {0, 0}, {200, 100})->GetTransform(), 2);
    images(ClipFrame("C, elsewhere", {300, 0}, {200, 100})->GetTransform(), 2);
    images(nullptr, 2);
    const DrawList& list = Drawn();
    ASSERT_EQ(list.DrawCallCount(), 3);
    EXPECT_EQ(list.Commands()[0].indexCount, 5 * 6) << "A and B clip alike, so their sprites batch";
    EXPECT_EQ(ClipOf(list, 0), (Rect{860, 490, 200, 100}));
    EXPECT_EQ(ClipOf(list, 1), (Rect{1160, 490, 200, 100}));
    EXPECT_EQ(list.Commands()[2].clip, -1);
    for (const DrawList::Command& command : list.Commands()) EXPECT_NE(command.texture, nullptr);
    EXPECT_EQ(list.Commands()[0].texture, list.Commands()[2].texture);
}

}  // namespace
}  // namespace engine
