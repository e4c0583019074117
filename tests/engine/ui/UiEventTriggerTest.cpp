/*
 * Exercises EventTrigger, which runs the callbacks whose entry type matches a pointer event.
 * Entry() adds an entry that writes a note to the fixture's log; a test then sends pointer events
 * through frames and compares the log. The scroll view test also shows that a trigger keeps drags
 * from reaching the objects above it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class UiEventTriggerTest : public test::UiTest {
protected:
    EventTrigger::Callback& Entry(EventTrigger* trigger, EventTriggerType type, const std::string& note) {
        EventTrigger::Callback& callback = trigger->AddEntry(type);
        // The note is copied into the listener, as the caller's string may be gone when the event
        // arrives.
        callback.AddListener([this, note](PointerEventData&) { log.push_back(note); });
        return callback;
    }
};

TEST_F(UiEventTriggerTest, EntriesOfTheEventsTypeRunInListOrder) {
    auto* trigger = MakeImage("Trigger", {0, 0}, {100, 100})->GetGameObject()->AddComponent<EventTrigger>();
    Entry(trigger, EventTriggerType::PointerDown, "down 1");
    Entry(trigger, EventTriggerType::PointerClick, "click");
    Entry(trigger, EventTriggerType::PointerDown, "down 2");
    Entry(trigger, EventTriggerType::PointerUp, "up");
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("down 1", "down 2", "up", "click"));
}

TEST_F(UiEventTriggerTest, TriggerTakesEveryEventSoAParentScrollViewNeverDrags) {
    GameObject* view = MakeImage("View", {0, 0}, {400, 400})->GetGameObject();
    auto* scroll = view->AddComponent<ScrollRect>();
    RectTransform* content = MakeUi("Content", {0, 0}, {400, 1200}, view->GetTransform())->GetRectTransform();
    scroll->SetContent(content);
    auto* trigger = MakeImage("Item", {0, 0}, {100, 100}, content->GetTransform())->GetGameObject()
                        ->AddComponent<EventTrigger>();
    Entry(trigger, EventTriggerType::PointerClick, "click");
    Handle<test::DragHandler>(view);  // a second drag handler beside the scroll rect, to see bubbling

    events.QueuePointerDown(ScreenOf({0, 0}));
    Frame();
    // Steps of 20 pass the default drag threshold of 10, so a drag would start if the view saw it.
    for (int y = 20; y <= 100; y += 20) {
        events.QueuePointerMove(ScreenOf({0, float(y)}));
        Frame();
    }
    events.QueuePointerUp(ScreenOf({0, 100}));
    Frame();
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 0)) << "the drag stopped at the trigger";
    // The release at y 100 is past the item's edge at 50, so no click is noted either.
    EXPECT_TRUE(log.empty()) << "nothing reached the view";

    // Outside the item the view drags as usual.
    events.QueuePointerDown(ScreenOf({150, 150}));
    Frame();
    events.QueuePointerMove(ScreenOf({150, 170}));
    Frame();
    events.QueuePointerMove(ScreenOf({150, 190}));
    Frame();
    // The move to 170 starts the drag and the one to 190 moves the content, so it has travelled 20
    // and not 40.
    EXPECT_NEAR(content->AnchoredPosition().y, 20, 1e-3);
}

TEST_F(UiEventTriggerTest, CallbackAddingEntriesDuringAnEventIsSafe) {
    auto* trigger = MakeImage("Trigger", {0, 0}, {100, 100})->GetGameObject()->AddComponent<EventTrigger>();
    EventTrigger::Callback& click = trigger->AddEntry(EventTriggerType::PointerClick);
    click.AddListener([this, trigger](PointerEventData&) {
        log.push_back("click");
        // Adding 32 entries makes the list grow while one of its callbacks is running. That
        // callback must stay alive, and the new entries must not run for this event.
        for (int i = 0; i < 32; ++i) Entry(trigger, EventTriggerType::PointerClick, "later");
    });
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("click"));
    EXPECT_EQ(trigger->Triggers().size(), 33u);
}

}  // namespace
}  // namespace engine
