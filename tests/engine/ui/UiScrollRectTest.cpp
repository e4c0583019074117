#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A 400 x 400 view at the canvas centre over a 400 x 1200 column of content whose top starts at
// the view's top, scrolling vertically.
class UiScrollRectTest : public test::UiTest {
protected:
    UiScrollRectTest() {
        GameObject* view = MakeImage("View", {0, 0}, {400, 400})->GetGameObject();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = MakeImage("Content", {0, 0}, {400, 1200}, view->GetTransform())->GetRectTransform();
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->OnValueChanged().AddListener([this](glm::vec2 p) { changes.push_back(p); });
        Frame();
    }

    float ContentY() const { return content->AnchoredPosition().y; }

    // Presses at the view centre and drags the pointer by `by` canvas units in `steps` frames.
    void DragBy(glm::vec2 by, int steps) {
        events.QueuePointerDown(ScreenOf({0, 0}));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            events.QueuePointerMove(ScreenOf(by * (float(i) / steps)));
            Frame();
        }
    }
    void Release(glm::vec2 at) {
        events.QueuePointerUp(ScreenOf(at));
        Frame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> changes;
};

TEST_F(UiScrollRectTest, DragMovesTheContentWithThePointerFromWhereTheDragBegan) {
    DragBy({30, 210}, 21);
    // The drag began after the first 10 units; horizontal movement is off.
    EXPECT_NEAR(ContentY(), 200, 1e-3);
    EXPECT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200 / 800.f, 1e-5);
}

TEST_F(UiScrollRectTest, ReleasedContentCoastsAndSlowsByTheDecelerationRate) {
    DragBy({0, 200}, 20);
    Release({0, 200});
    float v0 = scroll->Velocity().y;
    ASSERT_GT(v0, 100) << "the drag's speed carries over";
    float y0 = ContentY();
    Frame();
    float v1 = scroll->Velocity().y;
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, kDt), 1e-4);
    EXPECT_NEAR(ContentY() - y0, v1 * kDt, 1e-3);
    float previousStep = ContentY() - y0;
    for (int i = 0; i < 600 && scroll->Velocity().y != 0; ++i) {
        float before = ContentY();
        Frame();
        float step = ContentY() - before;
        EXPECT_LE(step, previousStep + 1e-4);
        previousStep = step;
    }
    EXPECT_EQ(scroll->Velocity().y, 0) << "slow enough, it stops";
    float rest = ContentY();
    Frame();
    EXPECT_EQ(ContentY(), rest);
}

TEST_F(UiScrollRectTest, PulledPastTheEdgeItStretchesThenSpringsBack) {
    DragBy({0, -210}, 21);
    // Pulled 200 past the top: the rubber gives less than the pointer moved.
    EXPECT_NEAR(ContentY(), -ScrollRect::RubberDelta(200, 400), 1e-3);
    EXPECT_GT(ContentY(), -200);
    Release({0, -210});
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_LE(ContentY(), 1e-4) << "the spring never overshoots";
    }
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtTheEdge) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragBy({0, -210}, 21);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    Release({0, -210});
    // And thrown hard the other way it stops with its bottom at the view's bottom.
    DragBy({0, 2000}, 10);
    Release({0, 2000});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentY(), 800, 1e-3);
}

TEST_F(UiScrollRectTest, ValueChangedReportsTheNormalisedPositionWhileItMoves) {
    EXPECT_TRUE(changes.empty()) << "nothing moved yet";
    DragBy({0, 410}, 41);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-5);
    size_t during = changes.size();
    Release({0, 410});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(changes.size(), during) << "coasting reports too";
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_LE(changes[i].y, changes[i - 1].y + 1e-6);
    scroll->StopMovement();
    Frame();
    size_t settled = changes.size();
    Frame();
    Frame();
    EXPECT_EQ(changes.size(), settled) << "no report while nothing changes";
}

TEST_F(UiScrollRectTest, NormalisedPositionSetsAndReadsBack) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-6) << "top in view";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 800, 1e-3);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-5);
    // Content narrower than the view reads 0 on that axis.
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(UiScrollRectTest, WheelScrollsBySensitivity) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetScrollSensitivity(50);
    events.QueuePointerMove(ScreenOf({0, 0}));
    events.QueueScroll({0, 1});
    Frame();
    // Wheel away from the user reveals what is above: content moves down.
    EXPECT_NEAR(ContentY(), 350, 1e-3);
}

TEST_F(UiScrollRectTest, ContentIsClippedToTheView) {
    Frame();
    const DrawList& list = render.LastDrawList();
    // The view's own image is clipped by itself, then the content.
    ASSERT_GE(list.Commands().size(), 1u);
    const DrawList::Command& last = list.Commands().back();
    ASSERT_GE(last.clip, 0);
    Rect clip = list.Clips()[last.clip];
    EXPECT_NEAR(clip.x, 760, 1e-3);
    EXPECT_NEAR(clip.y, 340, 1e-3);
    EXPECT_NEAR(clip.width, 400, 1e-3);
    EXPECT_NEAR(clip.height, 400, 1e-3);
}

}  // namespace
}  // namespace engine
