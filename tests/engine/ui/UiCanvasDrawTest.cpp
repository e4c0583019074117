/*
 * Checks what UI components put into the frame's draw list. Most tests build images on the
 * fixture's canvas, change a setting, then call Drawn(), which runs a frame and hands back the
 * render system's last list; positions are read with BoxOf and order with RedsInDrawOrder. Canvas
 * points count from the screen's centre with y up, draw list points from the top left with y down.
 * Some checks ask Image for its size, fit or alpha directly, and the last test builds its own
 * engine.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The opaque colours in the frame's draw list, one per polygon, in draw order (by red channel).
std::vector<int> RedsInDrawOrder(const DrawList& list) {
    // Each polygon is taken to be a quad, so a step of 4 lands on its first vertex; a shape with
    // another vertex count would shift the later reads.
    std::vector<int> reds;
    const auto& v = list.Vertices();
    for (size_t i = 0; i < v.size(); i += 4) reds.push_back(v[i].r);
    return reds;
}

using test::BoxOf;
using test::ScreenBox;

class UiCanvasDrawTest : public test::UiTest {
protected:
    // A flat image whose red channel names it in the draw list.
    Image* Flat(const std::string& name, int red, glm::vec2 center, Transform* parent = nullptr) {
        Image* image = MakeImage(name, center, {10, 10}, parent);
        image->SetColor({red / 255.f, 0, 0, 1});
        return image;
    }
    const DrawList& Drawn() {
        // Drawing happens inside the frame, so a change made after this call shows up at the next
        // Drawn().
        Frame();
        return render.LastDrawList();
    }
};

TEST_F(UiCanvasDrawTest, ImageRectLandsOnItsScreenPixels) {
    Image* image = MakeImage("Box", {100, 50}, {200, 100});
    // The pivot goes from the centre to the bottom left, so the image now extends right and up
    // from (100, 50) instead of around it.
    image->GetRectTransform()->SetPivot({0, 0});
    const DrawList& list = Drawn();
    ASSERT_EQ(list.Vertices().size(), 4u);
    ScreenBox b = BoxOf(list, 0, 4);
    // Canvas (100..300, 50..150) with y up is screen x 1060..1260, y 390..490 with y down.
    EXPECT_NEAR(b.minX, 1060, 1e-3);
    EXPECT_NEAR(b.maxX, 1260, 1e-3);
    EXPECT_NEAR(b.minY, 390, 1e-3);
    EXPECT_NEAR(b.maxY, 490, 1e-3);
}

TEST_F(UiCanvasDrawTest, CanvasStretchesWithTheScreenSoUiKeepsItsShare) {
    Image* image = MakeImage("Box", {0, 0}, {1080, 1080});
    Screen::SetSize(3840, 2160);
    const DrawList& list = Drawn();
    ScreenBox b = BoxOf(list, 0, 4);
    // The screen is twice the reference size on both axes, so 1080 canvas units become 2160
    // pixels.
    EXPECT_NEAR(b.maxY - b.minY, 2160, 1e-2);
    EXPECT_NEAR((b.minX + b.maxX) / 2, 1920, 1e-2);
    image->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Drawn().Vertices().empty());
}

TEST_F(UiCanvasDrawTest, DrawOrderIsHierarchyOrderParentsFirst) {
    Image* a = Flat("A", 10, {0, 0});
    Flat("A child", 11, {0, 0}, a->GetTransform());
    Image* b = Flat("B", 20, {0, 0});
    Flat("B child", 21, {0, 0}, b->GetTransform());
    EXPECT_THAT(RedsInDrawOrder(Drawn()), ElementsAre(10, 11, 20, 21));

    // Bringing A to the front moves its whole subtree above B's.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_THAT(RedsInDrawOrder(Drawn()), ElementsAre(20, 21, 10, 11));

    // A disabled graphic is skipped but its children still draw.
    a->SetEnabled(false);
    EXPECT_THAT(RedsInDrawOrder(Drawn()), ElementsAre(20, 21, 11));
}

TEST_F(UiCanvasDrawTest, GroupAlphaMultipliesThroughNestedGroupsUnlessIgnored) {
    GameObject* outer = MakeUi("Outer", {0, 0}, {10, 10});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = MakeUi("Inner", {0, 0}, {10, 10}, outer->GetTransform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* image = MakeImage("Image", {0, 0}, {10, 10}, inner->GetTransform());
    image->SetColor({1, 1, 1, 0.8f});

    // Outer 0.5 * inner 0.5 * colour 0.8 = 0.2. Ignoring the parent groups drops the outer factor
    // and gives 0.4.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.2f, 1e-6);
    EXPECT_EQ(Drawn().Vertices()[0].a, Vertex::ToByte(0.2f));

    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_NEAR(image->EffectiveAlpha(), 0.4f, 1e-6);
    EXPECT_EQ(Drawn().Vertices()[0].a, Vertex::ToByte(0.4f));

    // A disabled group counts for nothing.
    innerGroup->SetEnabled(false);
    // Both the inner alpha and its ignore flag drop out: outer 0.5 * 0.8 = 0.4. If the flag still
    // held, the result would be 0.8.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.4f, 1e-6);
}

TEST_F(UiCanvasDrawTest, PreserveAspectShrinksTheDrawnQuadAndPivotPlacesIt) {
    struct Case {
        const char* name;
        Rect rect;
        glm::vec2 sprite, pivot;
        Rect expected;
    };
    // The pivot shares out the slack. In the first case a 2:1 sprite in a 100 by 100 rect gets
    // height 100 / 2 = 50; the 50 left over times pivot 0.5 moves y from -50 to -25.
    const Case cases[] = {
        {"wide sprite, centred", {-50, -50, 100, 100}, {200, 100}, {0.5f, 0.5f}, {-50, -25, 100, 50}},
        {"wide sprite, bottom pivot", {0, 0, 100, 100}, {200, 100}, {0, 0}, {0, 0, 100, 50}},
        {"wide sprite, top pivot", {0, -100, 100, 100}, {200, 100}, {1, 1}, {0, -50, 100, 50}},
        {"tall sprite, centred", {-50, -50, 100, 100}, {50, 100}, {0.5f, 0.5f}, {-25, -50, 50, 100}},
        {"tall sprite, right pivot", {-100, 0, 100, 100}, {50, 100}, {1, 0}, {-50, 0, 50, 100}},
        {"same aspect", {0, 0, 40, 20}, {200, 100}, {0.3f, 0.3f}, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Image::FitAspect(c.rect, c.sprite, c.pivot), c.expected);
    }
}

TEST_F(UiCanvasDrawTest, PreservedAspectDrawsLessButStillTakesHitsOnTheWholeRect) {
    Image* image = MakeImage("Wide", {0, 0}, {100, 100});
    image->SetSprite(Sprite::FromSvg(test::SolidSvg(200, 100, "#ff0000"), "wide"));
    image->SetPreserveAspect(true);
    const DrawList& list = Drawn();
    ScreenBox b = BoxOf(list, 0, 4);
    EXPECT_NEAR(b.maxX - b.minX, 100, 1e-3);
    EXPECT_NEAR(b.maxY - b.minY, 50, 1e-3);
    // y 45 is inside the rect, which reaches 50, but above the drawn quad, which ends at 25.
    EXPECT_EQ(HitAt({0, 45}), image->GetGameObject());
}

TEST_F(UiCanvasDrawTest, NativeSizeIsTheSpriteSizeAndCollapsesStretchAnchors) {
    Image* image = MakeImage("Icon", {0, 0}, {0, 0});
    RectTransform* rt = image->GetRectTransform();
    rt->SetAnchors({0.2f, 0.3f}, {0.8f, 0.9f});
    image->SetSprite(Sprite::FromSvg(test::SolidSvg(120, 80, "#00ff00"), "icon"));
    EXPECT_EQ(image->NativeSize(), glm::vec2(120, 80));
    image->SetNativeSize();
    // The upper anchor moves onto the lower one. With the anchors apart, the size would also
    // depend on the parent.
    EXPECT_EQ(rt->AnchorMax(), glm::vec2(0.2f, 0.3f));
    EXPECT_EQ(rt->Size(), glm::vec2(120, 80));
    // A canvas laid out for 200 sprite pixels per unit shows sprites at twice their size.
    scaler->SetReferencePixelsPerUnit(200);
    EXPECT_EQ(image->NativeSize(), glm::vec2(240, 160));
}

TEST_F(UiCanvasDrawTest, FilledImageDrawsOnlyItsFill) {
    Image* image = MakeImage("Bar", {0, 0}, {200, 20});
    image->GetRectTransform()->SetPivot({0, 0.5f});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(int(OriginHorizontal::Left));
    image->SetFillAmount(0.25f);
    const DrawList& list = Drawn();
    ScreenBox b = BoxOf(list, 0, list.Vertices().size());
    // Canvas x 0 is screen x 960, and a quarter of 200 units adds 50, so the bar ends at 1010.
    EXPECT_NEAR(b.minX, 960, 1e-3);
    EXPECT_NEAR(b.maxX, 1010, 1e-3);
    image->SetFillAmount(0);
    EXPECT_TRUE(Drawn().Vertices().empty());
    image->SetFillAmount(3);
    // An amount above 1 is stored as 1.
    EXPECT_EQ(image->FillAmount(), 1);
}

TEST_F(UiCanvasDrawTest, TwoCanvasesDrawInSortingOrder) {
    Flat("Back canvas image", 10, {0, 0});
    GameObject* top = world().CreateGameObject("Top canvas", nullptr, true);
    auto* topCanvas = top->AddComponent<Canvas>();
    Flat("Front canvas image", 20, {0, 0}, top->GetTransform());
    topCanvas->SetSortingOrder(-1);
    // Order -1 puts the new canvas behind the fixture's one although it was created later.
    EXPECT_THAT(RedsInDrawOrder(Drawn()), ElementsAre(20, 10));
    topCanvas->SetSortingOrder(1);
    EXPECT_THAT(RedsInDrawOrder(Drawn()), ElementsAre(10, 20));
}

TEST(UiCanvasLateRenderSystemTest, CanvasMadeBeforeTheRenderSystemJoinsItInTheNextFrame) {
    Engine engine;
    GameObject* root = engine.GetWorld().CreateGameObject("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    engine.GetWorld().CreateGameObject("Image", root->GetTransform(), true)->AddComponent<Image>();
    // The render system must come after the canvas here, because the test is about finding a
    // canvas that already exists. One image gives one quad, hence 4 vertices.
    RenderSystem render(engine.GetWorld());
    engine.AddSystem(&render);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(render.LastDrawList().Vertices().size(), 4u);
}

}  // namespace
}  // namespace engine
