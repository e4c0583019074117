// Boots the real runtime headless on the showcase scene and plays it with synthetic pointer input.
#include <gtest/gtest.h>

#include "app/showcase/ShowcaseCounter.h"
#include "app/showcase/ShowcaseTypes.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Gives each test a fresh runtime with the showcase scene already loaded. Tests queue pointer
// events and then step frames to have them handled.
class ShowcaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        showcase::RegisterShowcaseTypes();
        ASSERT_TRUE(runtime.Open(Runtime::Options::Headless(LB_TEST_ASSETS)));
        runtime.Scenes().LoadScene("Showcase");
        // Steps the runtime before the active scene is checked. A failed ASSERT in SetUp keeps the
        // test body from running.
        Frames(2);
        ASSERT_EQ(runtime.Scenes().GetActiveScene().Name(), "Showcase");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step();
    }
    GameObject* Find(const char* name) { return runtime.GetWorld().Find(name); }
    // The centre of a UI object on screen, in pixels.
    glm::vec2 ScreenCenter(const char* name) {
        // The name must belong to an existing object that has a Canvas above it.
        GameObject* go = Find(name);
        Rect r = go->GetComponentInParent<Canvas>()->ScreenRect(go->GetRectTransform());
        return r.Center();
    }
    // Presses at from, moves to to in steps (one per frame), releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
        EventSystem& events = runtime.Events();
        events.QueuePointerDown(from);
        // The press gets a frame of its own, so the moves come after it.
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // A drag of 300 pixels in 10 steps moves 30 a frame, and the last step lands exactly
            // on the end point.
            events.QueuePointerMove(from + (to - from) * (float(i) / steps));
            Frames(1);
        }
        events.QueuePointerUp(to);
        Frames(1);
    }

    Runtime runtime;
};

TEST_F(ShowcaseSceneTest, TheHouseFollowsADrag) {
    RectTransform* house = Find("House")->GetRectTransform();
    glm::vec2 start = house->AnchoredPosition();
    glm::vec2 at = ScreenCenter("House");
    Drag(at, at + glm::vec2(300, -150));
    // 1920x1080 matches the reference size, so a pixel is a canvas unit (y flips).
    EXPECT_NEAR(house->AnchoredPosition().x - start.x, 300, 1);
    EXPECT_NEAR(house->AnchoredPosition().y - start.y, 150, 1);
    // Drag steps one frame after the release, so the size must be restored within that frame.
    EXPECT_FLOAT_EQ(house->LocalScale().x, 1) << "back to its size once released";
}

TEST_F(ShowcaseSceneTest, TheButtonCountsTapsButNotPressesDraggedAway) {
    auto* counter = Find("PlayButton")->GetComponent<showcase::ShowcaseCounter>();
    auto* label = Find("Label")->GetComponent<Text>();
    glm::vec2 at = ScreenCenter("PlayButton");
    // Press and release are queued in the same frame, so even the shortest tap must count once.
    runtime.Events().QueuePointerDown(at);
    runtime.Events().QueuePointerUp(at);
    Frames(1);
    EXPECT_EQ(counter->Count(), 1);
    EXPECT_EQ(label->GetText(), "Taps: 1");

    // Presses on the button but lets go 400 pixels below, so the count must stay at the 1 from the
    // first tap.
    Drag(at, at + glm::vec2(0, 400));
    EXPECT_EQ(counter->Count(), 1) << "released off the button";
}

TEST_F(ShowcaseSceneTest, TheStripScrollsAndKeepsGoingAfterRelease) {
    auto* scroll = Find("Strip")->GetComponent<ScrollRect>();
    RectTransform* content = scroll->Content();
    float start = content->AnchoredPosition().x;
    glm::vec2 at = ScreenCenter("Strip");
    // 400 pixels in 8 steps is 50 a frame, which gives the strip its speed at release.
    Drag(at, at - glm::vec2(400, 0), 8);
    float released = content->AnchoredPosition().x;
    // Asks for more than 300 of the 400, so a little of the drag may be lost before the content
    // starts to follow.
    EXPECT_LT(released, start - 300);
    // No input is queued during these frames, so further movement can only come from the strip
    // itself.
    Frames(10);
    EXPECT_LT(content->AnchoredPosition().x, released) << "inertia carries it on";
    EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0);
}

}  // namespace
