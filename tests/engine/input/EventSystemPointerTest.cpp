/*
 * Feeds pointer moves, presses and releases to the event system and compares the handler calls
 * that come out. The Down, Move and Up helpers each queue one event at a UI position and run a
 * frame, so a step is dispatched before the next is queued. Handlers write name and event to a
 * shared log, which makes the order across objects part of what is checked. Together the tests
 * cover clicks, drags, bubbling to ancestors, hover, and objects that disappear or throw during a
 * press.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Presses and clicks, no drags.
class PressHandler : public test::LoggingHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "PressHandler";
    const char* TypeName() const override { return kTypeName; }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("Click");
        clickCounts.push_back(e.clickCount);
    }
    // Kept apart from the log, whose lines do not carry the count.
    std::vector<int> clickCounts;
};

// Takes a press but handles neither release nor click, which the bubbling test relies on.
class DownHandler : public test::LoggingHandler, public IPointerDownHandler {
public:
    static constexpr const char* kTypeName = "DownHandler";
    const char* TypeName() const override { return kTypeName; }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
};

class EventSystemPointerTest : public test::UiTest {
protected:
    void Down(glm::vec2 p) {
        events.QueuePointerDown(ScreenOf(p));
        Frame();
    }
    void Move(glm::vec2 p) {
        events.QueuePointerMove(ScreenOf(p));
        Frame();
    }
    void Up(glm::vec2 p) {
        events.QueuePointerUp(ScreenOf(p));
        Frame();
    }
    // Returns the handler, so a test can nest other images under its transform or disable its
    // object.
    template <class H>
    H* Target(const std::string& name, glm::vec2 center, glm::vec2 size = {100, 100}, Transform* parent = nullptr) {
        return Handle<H>(MakeImage(name, center, size, parent)->GetGameObject());
    }
};

TEST_F(EventSystemPointerTest, TapGivesEnterDownUpClickInOrder) {
    Target<test::AllHandler>("A", {0, 0});
    Tap({0, 0});
    // InitDrag comes with the press, before any movement, and there is no Exit because the pointer
    // still rests on A.
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Down", "A:InitDrag", "A:Up", "A:Click"));
}

TEST_F(EventSystemPointerTest, ClickNeedsTheReleaseOverThePressedObject) {
    Target<PressHandler>("A", {0, 0});
    Target<PressHandler>("B", {300, 0});
    Down({0, 0});
    Move({300, 0});
    Up({300, 0});
    // Up goes to what took the press wherever the pointer is; nobody clicks.
    EXPECT_THAT(log, ElementsAre("A:Down", "A:Up"));
    log.clear();
    Down({0, 0});
    Move({300, 0});
    // Back inside A, which spans -50 to 50. PressHandler takes no drags, so the long way round has
    // not started one that would cancel the click.
    Move({10, 10});
    Up({10, 10});
    EXPECT_THAT(log, ElementsAre("A:Down", "A:Up", "A:Click")) << "coming back before release still clicks";
}

TEST_F(EventSystemPointerTest, DragBeginsOnlyOnceThePointerMovedTheThreshold) {
    Target<test::AllHandler>("A", {0, 0}, {200, 200});
    Down({0, 0});
    log.clear();
    Move({6, 7});  // 9.2 pixels
    EXPECT_THAT(log, IsEmpty());
    // The distance counts from the press, not from the last move: this step adds only 1, but
    // sqrt(36 + 64) = 10 reaches the threshold, which is inclusive.
    Move({6, 8});  // exactly 10 pixels
    EXPECT_THAT(log, ElementsAre("A:BeginDrag", "A:Drag"));
    log.clear();
    Frame();
    EXPECT_THAT(log, IsEmpty()) << "no movement, no drag event";
    Move({20, 8});
    EXPECT_THAT(log, ElementsAre("A:Drag"));
    log.clear();
    // Dragging the pressed object itself keeps its click.
    Up({20, 8});
    // A is both the dragged object and the one under the pointer, so it also receives the Drop,
    // ahead of EndDrag.
    EXPECT_THAT(log, ElementsAre("A:Up", "A:Click", "A:Drop", "A:EndDrag"));
}

TEST_F(EventSystemPointerTest, DragEventsGoToTheDragOwnerEvenOffIt) {
    Target<test::DragHandler>("Owner", {0, 0});
    Target<test::AllHandler>("Bin", {300, 0});
    Down({0, 0});
    // Over neither object, yet the owner still gets its drag events. At 300 the pointer is over
    // Bin, which gets Enter and later the Drop, while Up and EndDrag stay with the owner.
    Move({200, 0});
    Move({300, 0});
    Up({300, 0});
    EXPECT_THAT(log, ElementsAre("Owner:Down", "Owner:BeginDrag", "Owner:Drag", "Bin:Enter", "Owner:Drag", "Owner:Up",
                                 "Bin:Drop", "Owner:EndDrag"));
}

TEST_F(EventSystemPointerTest, DraggingSomethingElseReleasesThePressAndCancelsTheClick) {
    auto* list = Target<test::DragHandler>("List", {0, 0}, {400, 400});
    // Item handles no drags, so the drag goes to its parent List.
    Target<PressHandler>("Item", {0, 0}, {100, 100}, list->GetTransform());
    Down({0, 0});
    Move({0, 30});
    // Still within Item, which reaches 50 from its center, so it is the drag and not the position
    // that costs it the click. Item gets its Up early, before List's first Drag.
    Up({0, 30});
    EXPECT_THAT(log, ElementsAre("Item:Down", "List:BeginDrag", "Item:Up", "List:Drag", "List:EndDrag"));
}

TEST_F(EventSystemPointerTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    auto* panel = Target<PressHandler>("Panel", {0, 0}, {400, 400});
    GameObject* icon = MakeImage("Icon", {0, 0}, {50, 50}, panel->GetTransform())->GetGameObject();
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("Panel:Down", "Panel:Up", "Panel:Click"));

    // A down handler on the way up takes the press; the click handler above it then never matches.
    log.clear();
    // The press now belongs to Icon, while the nearest click handler is Panel's. The two differ,
    // so there is no click, and Icon has no handler for the release.
    Handle<DownHandler>(icon);
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("Icon:Down"));
}

TEST_F(EventSystemPointerTest, AGraphicWithoutHandlersSwallowsThePointer) {
    Target<PressHandler>("Under", {0, 0});
    // Covers only -25 to 25 of Under, so the tap at 40 misses it and reaches Under.
    MakeImage("Cover", {0, 0}, {50, 50});
    Tap({0, 0});
    EXPECT_THAT(log, IsEmpty());
    Tap({40, 40});
    EXPECT_THAT(log, ElementsAre("Under:Down", "Under:Up", "Under:Click"));
}

TEST_F(EventSystemPointerTest, EnterAndExitFollowThePathBetweenObjects) {
    auto* outer = Target<test::AllHandler>("Outer", {0, 0}, {300, 300});
    Target<test::AllHandler>("Inner", {0, 0}, {100, 100}, outer->GetTransform());
    Move({0, 0});
    EXPECT_THAT(log, ElementsAre("Inner:Enter", "Outer:Enter"));
    log.clear();
    // Outside Inner, which ends at 50, but inside Outer, which ends at 150. Outer therefore gets
    // neither an Exit nor a second Enter.
    Move({120, 0});
    EXPECT_THAT(log, ElementsAre("Inner:Exit"));
    log.clear();
    Move({600, 0});
    EXPECT_THAT(log, ElementsAre("Outer:Exit"));
}

TEST_F(EventSystemPointerTest, ALiftedFingerHoversOverNothing) {
    Target<test::AllHandler>("A", {0, 0});
    events.QueuePointerDown(ScreenOf({0, 0}), PointerSource::Touch);
    // Queued together with the press for a single frame; both must still be handled in order.
    // Unlike the tap in the first test, lifting the finger also ends the hover with an Exit.
    events.QueuePointerUp(ScreenOf({0, 0}), PointerSource::Touch);
    Frame();
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Down", "A:InitDrag", "A:Up", "A:Click", "A:Exit"));
}

TEST_F(EventSystemPointerTest, QuickRepeatedClicksCountUp) {
    auto* a = Target<PressHandler>("A", {0, 0});
    Tap({0, 0});
    Tap({0, 0});
    // A pause this long ends the series, so the next click counts as 1 again.
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    Tap({0, 0});
    EXPECT_THAT(a->clickCounts, ElementsAre(1, 2, 1));
}

TEST_F(EventSystemPointerTest, ObjectsThatGoAwayMidPressGetNothingAndNothingBreaks) {
    auto* a = Target<test::AllHandler>("A", {0, 0});
    Down({0, 0});
    // Not even Up or Exit reaches the object once it is inactive.
    a->GetGameObject()->SetActive(false);
    Move({50, 50});
    Up({50, 50});
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Down", "A:InitDrag"));

    auto* b = Target<test::AllHandler>("B", {0, 0});
    log.clear();
    Down({0, 0});
    world().Destroy(b->GetGameObject());
    // Lets the destruction happen before the pointer moves, so the event system meets a pressed
    // object that no longer exists.
    Frame();
    Move({40, 40});
    Up({40, 40});
    EXPECT_THAT(log, ElementsAre("B:Enter", "B:Down", "B:InitDrag"));
}

TEST_F(EventSystemPointerTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    class Thrower : public Behaviour, public IPointerDownHandler {
    public:
        const char* TypeName() const override { return "Thrower"; }
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
    };
    auto* a = Target<PressHandler>("A", {0, 0});
    // Sits on the same object as PressHandler, and both handle the press. The exception must stop
    // neither the other handler nor the Up and Click that follow.
    a->GetGameObject()->AddComponent<Thrower>();
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    Tap({0, 0});
    Log::SetCapture(nullptr);
    EXPECT_THAT(log, ElementsAre("A:Down", "A:Up", "A:Click"));
    EXPECT_THAT(logged, ::testing::Contains(::testing::HasSubstr("handler failed")));
}

}  // namespace
}  // namespace engine
