/*
 * Checks how a child rectangle is placed from its anchors, pivot, anchored position and size
 * delta, using plain arithmetic against one off-centre parent. A table covers the forward
 * direction, from these inputs to size, local position and edge offsets; the later tests set
 * offsets instead, resize the parent, and turn and scale the child. The tests run no frame of
 * their own between a change and a read, so layout values must be current as soon as a setter
 * returns.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A 400 x 200 parent whose pivot sits at a quarter of its width, so its lower-left corner is at
// local (-100, -100): every case also checks that children measure from the parent's corner.
class UiRectLayoutTest : public test::UiTest {
protected:
    UiRectLayoutTest() {
        parent = MakeUi("Parent", {0, 0}, {400, 200})->GetRectTransform();
        // The parent's centre is now at local (100, 0), so a child measured from the parent's
        // pivot instead of its corner would land 100 units off in x.
        parent->SetPivot({0.25f, 0.5f});
    }
    RectTransform* parent = nullptr;
};

TEST_F(UiRectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Expected results. Offsets run from the anchors to the rect's edges: offsetMin =
        // anchoredPosition - pivot * sizeDelta, and offsetMax = offsetMin + sizeDelta. With
        // margins, x gives 5 - 0.5 * -20 = 15, then 15 - 20 = -5.
        glm::vec2 size, localPosition, offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20},
         {50, 20}, {100, 0}, {-25, -10}, {25, 10}},
        {"bottom-left anchor, pivot at corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20},
         {50, 20}, {-90, -95}, {10, 5}, {60, 25}},
        {"top-right anchor, pivot at corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20},
         {50, 20}, {290, 95}, {-60, -25}, {-10, -5}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {400, 200}, {100, 0}, {0, 0}, {0, 0}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40},
         {380, 160}, {105, 0}, {15, 20}, {-5, -20}},
        {"horizontal stripe along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30},
         {400, 30}, {100, 100}, {0, -30}, {0, 0}},
        {"stretch, pivot at corner", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0},
         {200, 200}, {0, -100}, {0, 0}, {0, 0}},
    };
    RectTransform* child = MakeUi("Child", {0, 0}, {0, 0}, parent)->GetRectTransform();
    // One child serves all rows, so each row sets all five inputs and nothing carries over from
    // the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->Size(), c.size);
        EXPECT_EQ(glm::vec2(child->LocalPosition()), c.localPosition);
        EXPECT_EQ(child->OffsetMin(), c.offsetMin);
        EXPECT_EQ(child->OffsetMax(), c.offsetMax);
        Rect r = child->GetRect();
        EXPECT_EQ(r.Min(), -c.pivot * c.size);
        EXPECT_EQ(r.Size(), c.size);
    }
}

TEST_F(UiRectLayoutTest, SettingOffsetsMovesEdgesAndKeepsTheOtherCorner) {
    RectTransform* child = MakeUi("Child", {0, 0}, {0, 0}, parent)->GetRectTransform();
    child->SetAnchors({0, 0}, {1, 1});
    // An uneven pivot makes each offset change shift the anchored position by a different share
    // per axis; x ends at 10 + 0.2 * -40 = 2.
    child->SetPivot({0.2f, 0.7f});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->OffsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(child->Size(), glm::vec2(360, 140));
    // The rect's lower-left corner sits 10, 20 in from the parent's lower-left corner.
    glm::vec2 corner = glm::vec2(child->LocalPosition()) + child->GetRect().Min();
    EXPECT_NEAR(corner.x, -100 + 10, 1e-4);
    EXPECT_NEAR(corner.y, -100 + 20, 1e-4);
}

TEST_F(UiRectLayoutTest, StretchedDescendantsFollowAParentResize) {
    RectTransform* child = MakeUi("Child", {0, 0}, {-20, -20}, parent)->GetRectTransform();
    child->SetAnchors({0, 0}, {1, 1});
    RectTransform* grandchild = MakeUi("Grandchild", {0, 0}, {0, 0}, child->GetTransform())->GetRectTransform();
    grandchild->SetAnchors({0.5f, 0}, {1, 1});
    // Only the parent is touched: the child becomes 600 - 20 by 300 - 20, and the grandchild takes
    // half that width, 290, at full height.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->Size(), glm::vec2(580, 280));
    EXPECT_EQ(grandchild->Size(), glm::vec2(290, 280));
}

TEST_F(UiRectLayoutTest, RotationAndScaleApplyAboutThePivot) {
    RectTransform* child = MakeUi("Child", {0, 0}, {100, 50}, parent)->GetRectTransform();
    child->SetAnchors({0, 0}, {0, 0});
    child->SetPivot({0, 0});
    child->SetAnchoredPosition({0, 0});
    child->SetLocalEulerAngles({0, 0, 90});
    child->SetLocalScale({2, 2, 1});
    // The pivot (the child's lower-left corner) stays on the parent's lower-left corner; the
    // far corner turns a quarter left and doubles.
    std::array<glm::vec3, 4> corners = child->WorldCorners();
    glm::vec3 pivot = parent->TransformPoint({-100, -100, 0});
    // The far corner (100, 50) doubles to (200, 100) and turns to (-100, 200), added here to the
    // pivot's (-100, -100).
    glm::vec3 far = parent->TransformPoint({-100 - 100, -100 + 200, 0});
    EXPECT_NEAR(glm::distance(corners[0], pivot), 0, 1e-4);
    EXPECT_NEAR(glm::distance(corners[2], far), 0, 1e-4);
}

}  // namespace
}  // namespace engine
