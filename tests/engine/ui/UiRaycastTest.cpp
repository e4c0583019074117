/*
 * Checks which object a point on the screen hits. HitAt gives the front object at a canvas point;
 * the tests arrange images, groups, canvases or clips over a shared background and compare. A hit
 * on the background means that what lies in front let the pointer through, and nullptr means that
 * nothing at the point takes hits.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A background covering the middle of the screen, so a point either hits something in front of it
// or falls through to it.
class UiRaycastTest : public test::UiTest {
protected:
    // Made first, so later siblings are in front of it. It reaches 400 units from the centre, so x
    // 500 misses it.
    UiRaycastTest() { background = MakeImage("Background", {0, 0}, {800, 800})->GetGameObject(); }
    GameObject* background = nullptr;
};

TEST_F(UiRaycastTest, FrontMostInHierarchyOrderWins) {
    GameObject* a = MakeImage("A", {0, 0}, {100, 100})->GetGameObject();
    // A covers x -50 to 50 and B 0 to 100, so x 25 is in both and x -25 in A alone.
    GameObject* b = MakeImage("B", {50, 0}, {100, 100})->GetGameObject();
    GameObject* child = MakeImage("A child", {0, 0}, {20, 20}, a->GetTransform())->GetGameObject();
    EXPECT_EQ(HitAt({25, 0}), b) << "the later sibling is in front";
    EXPECT_EQ(HitAt({-25, 0}), a);
    EXPECT_EQ(HitAt({0, 0}), b) << "a later sibling covers an earlier sibling's children";
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(HitAt({25, 0}), a);
    EXPECT_EQ(HitAt({0, 0}), child);
    EXPECT_EQ(HitAt({300, 0}), background);
    EXPECT_EQ(HitAt({500, 0}), nullptr);

    std::vector<RaycastResult> all;
    events.RaycastAll(ScreenOf({0, 0}), all);
    // Hits come front to back, and covered objects are listed too.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].gameObject.Get(), child);
    EXPECT_EQ(all[1].gameObject.Get(), a);
    EXPECT_EQ(all[2].gameObject.Get(), b);
    EXPECT_EQ(all[3].gameObject.Get(), background);
}

TEST_F(UiRaycastTest, WhatDoesNotTakeHitsLetsThePointerThrough) {
    struct Case {
        const char* name;
        std::function<void(Image* front, GameObject* child)> change;
        bool childHit;  // whether the front image's child still takes hits
    };
    const Case cases[] = {
        {"raycast target off", [](Image* f, GameObject*) { f->SetRaycastTarget(false); }, true},
        {"disabled image", [](Image* f, GameObject*) { f->SetEnabled(false); }, true},
        {"inactive object", [](Image* f, GameObject*) { f->GetGameObject()->SetActive(false); }, false},
        {"group not blocking",
         [](Image* f, GameObject*) { f->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* front = MakeImage("Front", {0, 0}, {100, 100});
        // The child covers 20 to 40 on both axes, clear of (0, 0), so the two points test the
        // image and its child separately.
        GameObject* child = MakeImage("Child", {30, 30}, {20, 20}, front->GetTransform())->GetGameObject();
        ASSERT_EQ(HitAt({0, 0}), front->GetGameObject());
        c.change(front, child);
        EXPECT_EQ(HitAt({0, 0}), background);
        EXPECT_EQ(HitAt({30, 30}), c.childHit ? child : background);
        // The child of the first two cases still takes hits; left in place it would answer at (30,
        // 30) in the later cases that expect the background.
        world().DestroyImmediate(front->GetGameObject());
    }
}

TEST_F(UiRaycastTest, TransparentGraphicsStillTakeHits) {
    Image* clear = MakeImage("Clear", {0, 0}, {100, 100});
    clear->SetColor(Color::Clear());
    EXPECT_EQ(HitAt({0, 0}), clear->GetGameObject());
    clear->SetColor(Color::White());
    // Alpha 0 from a group differs from turning its raycast blocking off: the image still takes
    // the hit.
    clear->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(HitAt({0, 0}), clear->GetGameObject());
}

TEST_F(UiRaycastTest, AlphaThresholdPassesThroughTransparentTexels) {
    // Left half opaque, right half empty.
    Image* half = MakeImage("Half", {0, 0}, {200, 100});
    half->SetSprite(Sprite::FromSvg(test::SplitSvg(200, 100, "#ff0000", "none"), "half"));
    EXPECT_EQ(HitAt({50, 0}), half->GetGameObject()) << "threshold 0: the whole rect takes hits";
    // Above 0 the sprite's alpha under the pointer decides: x 50 is in the empty right half, x -50
    // in the opaque left half.
    half->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(HitAt({-50, 0}), half->GetGameObject());
    EXPECT_EQ(HitAt({50, 0}), background);
    // The colour's alpha does not matter, only the texel's.
    half->SetColor(Color::Clear());
    EXPECT_EQ(HitAt({-50, 0}), half->GetGameObject());
}

TEST_F(UiRaycastTest, HigherSortingOrderCanvasWinsThenTheLaterCanvas) {
    GameObject* second = world().CreateGameObject("Second canvas", nullptr, true);
    auto* secondCanvas = second->AddComponent<Canvas>();
    GameObject* over = MakeImage("Over", {0, 0}, {50, 50}, second->GetTransform())->GetGameObject();
    EXPECT_EQ(HitAt({0, 0}), over);
    // At equal order the later canvas won above. At -1 it goes behind, and once the first canvas
    // drops to -2 it is in front again.
    secondCanvas->SetSortingOrder(-1);
    EXPECT_EQ(HitAt({0, 0}), background);
    canvas->SetSortingOrder(-2);
    EXPECT_EQ(HitAt({0, 0}), over);
}

TEST_F(UiRaycastTest, ScrollViewportClipsHitsOnItsContent) {
    GameObject* view = MakeImage("View", {0, 0}, {100, 100})->GetGameObject();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeUi("Content", {0, 0}, {100, 400}, view->GetTransform());
    // No viewport is set, so the view's own rect clips: it ends at y 50, and Beyond spans 130 to
    // 170. Disabling the ScrollRect lifts the clip.
    scroll->SetContent(content->GetRectTransform());
    GameObject* inside = MakeImage("Inside", {0, 0}, {40, 40}, content->GetTransform())->GetGameObject();
    GameObject* beyond = MakeImage("Beyond", {0, 150}, {40, 40}, content->GetTransform())->GetGameObject();
    EXPECT_EQ(HitAt({0, 0}), inside);
    EXPECT_EQ(HitAt({0, 150}), background) << "content outside the viewport cannot be touched";
    scroll->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 150}), beyond);
}

TEST_F(UiRaycastTest, APressWhereAClipCutsAChildAwayMissesIt) {
    GameObject* frame = MakeUi("Frame", {0, 0}, {100, 100});
    auto* clip = frame->AddComponent<RectClip>();
    GameObject* wide = MakeImage("Wide", {0, 0}, {300, 100}, frame->GetTransform())->GetGameObject();
    EXPECT_EQ(HitAt({0, 0}), wide);
    // The image runs from -150 to 150 but the frame cuts it at 50, so x 120 is in the image's rect
    // and still falls through.
    EXPECT_EQ(HitAt({120, 0}), background) << "the part of the child outside the frame is not drawn";
    clip->SetEnabled(false);
    EXPECT_EQ(HitAt({120, 0}), wide);
}

TEST_F(UiRaycastTest, NestedClipsThatDoNotMeetLetNothingBeHit) {
    // Outer x 400..500 canvas units, inner 600..700: they share no pixel, not even the inner's edge.
    GameObject* outer = MakeUi("Outer", {450, 0}, {100, 100});
    outer->AddComponent<RectClip>();
    GameObject* inner = MakeUi("Inner", {200, 0}, {100, 100}, outer->GetTransform());
    inner->AddComponent<RectClip>();
    MakeImage("Hidden", {0, 0}, {300, 300}, inner->GetTransform());
    // 500 is the outer's edge, 600 the inner's, and 650 is inside the inner alone. Hidden covers
    // 500 to 800, so without the clips it would be hit; the background ends at 400, hence nullptr.
    for (float x : {500.f, 600.f, 650.f}) EXPECT_EQ(HitAt({x, 0}), nullptr) << "at x " << x;
}

}  // namespace
}  // namespace engine
