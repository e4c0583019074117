// Dragging options onto a target area, the target rectangle, and the option lists popping in and out,
// on the play scene's canvas with real pointer input.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/RaycastResult.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/core/LoadSource.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/DragTo.h"
#include "src/gameplay/RectDetect.h"
#include "src/ui/TutorialManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

// Three options in a list and a target to drag them to, driven by real pointer events. The
// controllers are created in the tests themselves, because their lifetime is part of what is
// checked.
class DragToTest : public gameplaytest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        list = OptionList(Canvas(), {0, 300});
        target = World().CreateGameObject("Target", Canvas(), true)->GetRectTransform();
        target->SetAnchoredPosition({300, -150});
        target->SetSizeDelta({300, 200});
        options = OptionsOf(list);
    }

    // By option, not by place: a drag brings its slot to the front of the list.
    engine::GameObject* Option(int i) { return options[i]->GetGameObject(); }
    glm::vec3 Centre() { return target->Position(); }
    // Drags option i to the world point at.
    void DropAt(int i, glm::vec3 at) { Drag(ScreenOf(Option(i)), ScreenOf(at)); }
    // Records every release the controller reports.
    void Listen(DragTo& drag) {
        drag.OnPointerUp = [this](int i, bool success, int destination) { ups.emplace_back(i, success, destination); };
    }

    engine::GameObject* list = nullptr;
    engine::RectTransform* target = nullptr;
    std::vector<engine::EventTrigger*> options;
    // One entry per release: the option, whether it counted, and the index of the nearest
    // destination.
    std::vector<std::tuple<int, bool, int>> ups;
};

// The heights 0.8 and 1.2 lie on either side of the target's edge, so one drop counts and the
// other does not. A tap is a drop at the option's own place in the list, which is outside the
// target, so it is reported as a miss.
TEST_F(DragToTest, ADropCountsWhenTheOptionLiesInsideTheTargetAndTheOptionGoesBackEitherWay) {
    struct Case {
        const char* name;
        std::optional<glm::vec3> offset;  // from the target's centre, world units; none is a tap
        bool success;
        const char* sound;
    };
    for (const Case& c : {Case{"tap without moving", std::nullopt, false, "fail"},
                          Case{"inside", glm::vec3(1.2f, 0.8f, 0), true, "success"},
                          Case{"below", glm::vec3(0, -1.2f, 0), false, "fail"}}) {
        SCOPED_TRACE(c.name);
        // A new controller for each case, so IsDone starts out false and a success in one case
        // can't leak into the next.
        DragTo drag(options, target, {});
        Listen(drag);
        ups.clear();
        bool clickFirst = false;
        // Looks for the sound from inside the callback; checking after the gesture would not show
        // which came first.
        drag.OnPointerDown = [&](int i) { clickFirst = i == 1 && Sounding("buttonClick"); };
        glm::vec3 home = Option(1)->GetTransform()->Position();
        if (c.offset)
            DropAt(1, Centre() + *c.offset);
        else
            Tap(ScreenOf(Option(1)));
        EXPECT_TRUE(clickFirst) << "the press clicks before its callback";
        ASSERT_EQ(ups.size(), 1u);
        // The destination is 0 because this controller was given none.
        EXPECT_EQ(ups[0], std::make_tuple(1, c.success, 0));
        EXPECT_EQ(drag.IsDone(), c.success);
        EXPECT_TRUE(Sounding(c.sound));
        glm::vec3 at = Option(1)->GetTransform()->Position();
        EXPECT_NEAR(at.x, home.x, 1e-4f);
        EXPECT_NEAR(at.y, home.y, 1e-4f);
        // Compared exactly, and z really is 0: the controller scales in the plane, so the option
        // does not go back to (1, 1, 1).
        EXPECT_EQ(Option(1)->GetTransform()->LocalScale(), glm::vec3(1, 1, 0));
        // The sounds end before the next case.
        Seconds(3);
    }
}

// Easy touch: a tap lifts the option, and the next tap lets it go there as a drag to that point would.
TEST_F(DragToTest, WithEasyTouchATapLiftsTheOptionAndTheNextTapDropsItThere) {
    struct Case {
        const char* name;
        glm::vec3 offset;  // of the second tap from the target's centre, world units
        bool success;
        const char* sound;
    };
    // With this setting the first tap of each case reports nothing, whereas the same tap without
    // it is a failed drop.
    GameSettings::SetEasyTouch(true);
    for (const Case& c : {Case{"inside", glm::vec3(1.2f, 0.8f, 0), true, "success"},
                          Case{"below", glm::vec3(0, -1.2f, 0), false, "fail"}}) {
        SCOPED_TRACE(c.name);
        DragTo drag(options, target, {});
        Listen(drag);
        ups.clear();
        glm::vec3 home = Option(1)->GetTransform()->Position();
        Tap(ScreenOf(Option(1)));
        EXPECT_TRUE(ups.empty()) << "the tap only lifts";
        // The index of the option in the air; it is -1 when there is none, as checked after the
        // drop.
        EXPECT_EQ(drag.LiftedOption(), 1);
        EXPECT_GT(Option(1)->GetTransform()->LocalScale().x, 1.f);

        // This tap lands away from the option, so the option's own trigger can't receive it. The
        // tap layer does, and the drop is judged at that point.
        Tap(ScreenOf(Centre() + c.offset));
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0], std::make_tuple(1, c.success, 0));
        EXPECT_EQ(drag.IsDone(), c.success);
        EXPECT_TRUE(Sounding(c.sound));
        EXPECT_EQ(drag.LiftedOption(), -1);
        glm::vec3 at = Option(1)->GetTransform()->Position();
        EXPECT_NEAR(at.x, home.x, 1e-4f);
        EXPECT_NEAR(at.y, home.y, 1e-4f);
        EXPECT_EQ(Option(1)->GetTransform()->LocalScale(), glm::vec3(1, 1, 0));
        EXPECT_EQ(World().Find("Easy touch layer"), nullptr) << "the tap layer goes with the drop";
        Seconds(3);
    }
}

// Dragging must go on working while easy touch is on. The inner scope then ends the controller
// with option 2 still lifted, a lift that no second tap has finished.
TEST_F(DragToTest, WithEasyTouchADragStillDropsAndALiftEndsWithItsController) {
    GameSettings::SetEasyTouch(true);
    {
        DragTo drag(options, target, {});
        Listen(drag);
        DropAt(0, Centre());
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0], std::make_tuple(0, true, 0));
        Tap(ScreenOf(Option(2)));
        ASSERT_EQ(drag.LiftedOption(), 2);
    }
    // The layer object is looked for a frame later; the next test checks that it takes no presses
    // even before that.
    Frames(1);
    EXPECT_EQ(World().Find("Easy touch layer"), nullptr);
    // The drag in the inner scope left one entry, which would hide whether the tap below adds
    // another.
    ups.clear();
    Tap(ScreenOf(Centre()));
    EXPECT_TRUE(ups.empty()) << "a gone controller drops nothing";
}

// A press on Next ends the session, and the controller with it, in the middle of a frame's input; a
// second tap in that frame must find no tap layer that would call into the gone controller.
TEST_F(DragToTest, WithEasyTouchAControllerThatEndsTakesItsTapLayerOutOfReachAtOnce) {
    GameSettings::SetEasyTouch(true);
    // Held by pointer so that the test can end it at a chosen moment, with no frame in between.
    auto drag = std::make_unique<DragTo>(options, target, std::vector<glm::vec2>{});
    Listen(*drag);
    Tap(ScreenOf(Option(2)));
    ASSERT_EQ(drag->LiftedOption(), 2);
    engine::GameObject* layer = World().Find("Easy touch layer");
    ASSERT_NE(layer, nullptr);
    std::vector<engine::RaycastResult> hits;
    // Asks the event system what a press would hit. Finding the object by name would not do, since
    // an object may still exist for a moment without taking presses.
    auto layerTakesPresses = [&] {
        runtime.Events().RaycastAll(ScreenOf(Centre()), hits);
        return std::any_of(hits.begin(), hits.end(), [layer](const auto& hit) { return hit.gameObject.Get() == layer; });
    };
    // Proves that the probe sees the layer while it is there; otherwise the check after the reset
    // would pass for the wrong reason.
    ASSERT_TRUE(layerTakesPresses());
    drag.reset();
    EXPECT_FALSE(layerTakesPresses());
    Tap(ScreenOf(Centre()));
    EXPECT_TRUE(ups.empty());
    EXPECT_EQ(World().Find("Easy touch layer"), nullptr);
}

// The area is half open: a point exactly on the left or bottom edge is in, one on the right or top
// edge is out.
TEST_F(DragToTest, TheTargetKeepsItsLeftAndBottomEdgesAndNotItsRightAndTopOnes) {
    RectDetect rect(target);
    glm::vec3 c = Centre();
    struct Case {
        const char* edge;
        glm::vec3 far;
        bool inside;
    };
    for (const Case& e : {Case{"left", c + glm::vec3(-50, 0, 0), true}, Case{"bottom", c + glm::vec3(0, -50, 0), true},
                          Case{"right", c + glm::vec3(50, 0, 0), false}, Case{"top", c + glm::vec3(0, 50, 0), false}}) {
        // NearPos pulls a point 50 units away back onto the edge. The points differ from the
        // centre along one axis, so a single edge is tested at a time, and on its exact value.
        glm::vec3 onEdge = rect.NearPos(e.far);
        EXPECT_EQ(rect.CheckIn(onEdge), e.inside) << e.edge;
        // The test is flat, so z is handed through from the given point.
        EXPECT_EQ(onEdge.z, e.far.z) << e.edge;
    }
}

// The expected corner is the position less half the size, although the pivot is (0, 0). The area
// is therefore centred on the transform's position and takes no account of the pivot.
TEST_F(DragToTest, TheTargetIsASnapshotCentredOnTheRectWhateverItsPivot) {
    target->SetPivot({0, 0});
    RectDetect rect(target);
    auto corners = target->WorldCorners();
    // Two opposite corners, so their difference is the width and height in world units.
    glm::vec3 size = corners[2] - corners[0];
    glm::vec3 lowest = rect.NearPos(Centre() - glm::vec3(50, 50, 0));
    EXPECT_NEAR(lowest.x, Centre().x - size.x / 2, 1e-4f);
    EXPECT_NEAR(lowest.y, Centre().y - size.y / 2, 1e-4f);

    glm::vec3 before = Centre();
    // The move of 600 is twice the target's width of 300, so the old centre can't lie in the new
    // area and the two checks of the same point must differ.
    target->SetAnchoredPosition(target->AnchoredPosition() + glm::vec2(600, 0));
    EXPECT_TRUE(rect.CheckIn(before)) << "moving the rect changes nothing until ChangeRect";
    rect.ChangeRect(target);
    EXPECT_FALSE(rect.CheckIn(before));
    EXPECT_TRUE(rect.CheckIn(Centre()));
}

// The watch reports changes, not states: staying inside for several frames gives one entry. The
// exception is the start, where a target that is already inside counts as entering.
TEST_F(DragToTest, TheWatchReportsTheTargetEnteringAndLeaving) {
    engine::Transform* watched = Option(0)->GetTransform();
    RectDetect rect(target, watched, Manager());
    std::vector<std::string> reports;
    rect.OnStartInRect = [&] { reports.push_back("in"); };
    rect.OnEndInRect = [&] { reports.push_back("out"); };
    glm::vec3 outside = watched->Position();
    watched->SetPosition(Centre());
    rect.StartCheck();
    EXPECT_EQ(reports, std::vector<std::string>{"in"}) << "already inside: reported at once";
    watched->SetPosition(outside);
    // The watch looks at the position as frames run, so each move needs some before its report can
    // be expected.
    Frames(2);
    watched->SetPosition(Centre());
    Frames(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"in", "out", "in"}));
    rect.EndCheck();
    watched->SetPosition(outside);
    Frames(2);
    EXPECT_EQ(reports.back(), "in") << "no reports once the watch has ended";
}

// The distances decide: 1 against 0.5 gives index 1, and 0.5, 0.5, 0.25 give index 2. With 0.5 on
// both sides the first one stays, so a later destination has to be strictly nearer to win.
TEST_F(DragToTest, TheNearestDestinationIsReportedAndTheLowerIndexWinsATie) {
    // Offsets from the release point, world units (exact in binary, so a tie is a true tie).
    struct Case {
        const char* name;
        std::vector<glm::vec2> offsets;
        int expected;
    };
    for (const Case& c : {Case{"none", {}, 0},
                          Case{"tie", {{-0.5f, 0}, {0.5f, 0}}, 0},
                          Case{"second nearer", {{1, 0}, {0, 0.5f}}, 1},
                          Case{"last nearest", {{0.5f, 0}, {0, -0.5f}, {0.25f, 0}}, 2}}) {
        SCOPED_TRACE(c.name);
        DragTo drag(options, target, {});
        Listen(drag);
        ups.clear();
        // Placed at the last movement, which is where the option is released.
        drag.OnDrag = [&](int i) {
            glm::vec2 at(Option(i)->GetTransform()->Position());
            // A drag can report more than one movement, so the previous points must go or the
            // indices would no longer match the case.
            drag.destinations.clear();
            for (glm::vec2 offset : c.offsets) drag.destinations.push_back(at + offset);
        };
        DropAt(2, Centre());
        ASSERT_EQ(ups.size(), 1u);
        // Index 0 stands for the first destination as well as for none at all; a caller that needs
        // the difference must look at its own list.
        EXPECT_EQ(ups[0], std::make_tuple(2, true, c.expected));
    }
}

// With isResetPos off the release leaves the option where it is and at its drag scale. Putting it
// back is left to the next drag, and that happens when the drag begins, not on the press.
TEST_F(DragToTest, WithoutResetADroppedOptionStaysUntilAnotherDragBegins) {
    DragTo drag(options, target, {});
    drag.isResetPos = false;
    drag.dragScale = 1.4f;
    std::vector<int> begun;
    drag.OnBeginDrag = [&](int i) { begun.push_back(i); };
    glm::vec3 home = Option(0)->GetTransform()->Position();
    DropAt(0, Centre());
    EXPECT_TRUE(drag.IsDone());
    EXPECT_NEAR(Option(0)->GetTransform()->Position().x, Centre().x, 0.05f) << "left where it was released";
    EXPECT_EQ(Option(0)->GetTransform()->LocalScale(), glm::vec3(1.4f, 1.4f, 0));
    // Switched off by hand, as a session might do with a used option, to show that the tidying up
    // turns it on again as well.
    Option(0)->SetActive(false);

    // Pressing another option changes nothing yet; its first movement tidies up.
    glm::vec2 from = ScreenOf(Option(1));
    runtime.Events().QueuePointerDown(from);
    Frames(1);
    EXPECT_FALSE(Option(0)->ActiveSelf());
    // Sixty pixels are enough for the event system to take the press for a drag.
    runtime.Events().QueuePointerMove(from + glm::vec2(0, 60));
    Frames(1);
    EXPECT_TRUE(Option(0)->ActiveSelf());
    EXPECT_NEAR(Option(0)->GetTransform()->Position().x, home.x, 1e-4f);
    EXPECT_NEAR(Option(0)->GetTransform()->Position().y, home.y, 1e-4f);
    EXPECT_EQ(Option(1)->GetTransform()->Parent()->SiblingIndex(), 1) << "no parents given: nothing reordered";
    // Lifts the pointer again, so the test does not end in the middle of a drag.
    runtime.Events().QueuePointerUp(from + glm::vec2(0, 60));
    Frames(1);
    EXPECT_EQ(begun, (std::vector<int>{0, 1}));
}

// The point of release is the finger's, wherever it lets go and wherever the option goes back to.
TEST_F(DragToTest, TheReleasePointIsWhereTheFingerLetGo) {
    DragTo drag(options, target, {});
    // Two points near the centre and one far below it. The option has gone back to its list when
    // the values are read, so the release point has to be remembered separately; each drag
    // replaces the one before.
    for (glm::vec3 offset : {glm::vec3(1.1f, -0.6f, 0), glm::vec3(-0.4f, 0.7f, 0), glm::vec3(0, -3, 0)}) {
        SCOPED_TRACE(offset.y);
        glm::vec3 at = Centre() + offset;
        DropAt(2, at);
        EXPECT_NEAR(drag.LastRelease().x, at.x, 0.02f);
        EXPECT_NEAR(drag.LastRelease().y, at.y, 0.02f);
    }
}

TEST_F(DragToTest, ALockedControllerIgnoresEveryPointerEvent) {
    DragTo drag(options, target, {});
    Listen(drag);
    std::vector<std::string> calls;
    drag.OnPointerDown = [&](int) { calls.push_back("down"); };
    drag.OnBeginDrag = [&](int) { calls.push_back("begin"); };
    drag.OnDrag = [&](int) { calls.push_back("drag"); };
    // Set after the wiring, so the lock has to be looked at when an event arrives.
    drag.isLock = true;
    glm::vec3 home = Option(0)->GetTransform()->Position();
    DropAt(0, Centre());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ups.empty());
    for (const char* sound : {"buttonClick", "success", "fail"}) EXPECT_FALSE(Sounding(sound)) << sound;
    // Compared without a tolerance: the option must not have been moved at all, not even there and
    // back.
    EXPECT_EQ(Option(0)->GetTransform()->Position(), home);
    EXPECT_FALSE(drag.IsDone());
}

// The centres of the two targets are 800 apart and their widths 300 and 200, so a drop on one
// can't count for the other.
TEST_F(DragToTest, ChangingTheTargetClearsTheDropAndMovesWhereOptionsCount) {
    DragTo drag(options, target, {});
    Listen(drag);
    DropAt(0, Centre());
    ASSERT_TRUE(drag.IsDone());
    engine::RectTransform* second = World().CreateGameObject("Second", Find("Canvas")->GetTransform(), true)->GetRectTransform();
    second->SetAnchoredPosition({-500, -150});
    second->SetSizeDelta({200, 200});
    bool changed = false;
    // The callback looks at the controller itself: when it runs, the new target must be in place
    // and the earlier success cleared.
    drag.OnChangeDestination = [&] { changed = drag.rectTrans == second && !drag.IsDone(); };
    drag.ChangeRect(second, {});
    EXPECT_TRUE(changed);
    DropAt(0, target->Position());
    DropAt(0, second->Position());
    // The first entry is the drop made before the change, so the two drops after it are entries 1
    // and 2.
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_FALSE(std::get<1>(ups[1])) << "the old target no longer counts";
    EXPECT_TRUE(std::get<1>(ups[2]));
}

TEST_F(DragToTest, InitRunsOnceSoALaterCallKeepsTheFirstWiring) {
    DragTo drag(options, target, {});
    Listen(drag);
    engine::RectTransform* other = World().CreateGameObject("Other", Find("Canvas")->GetTransform(), true)->GetRectTransform();
    other->SetAnchoredPosition({-500, -150});
    // Differs from the first call in both options and target. The drop of option 2 on the old
    // target still counts, so neither was taken over.
    drag.Init({options[0]}, other, {});
    EXPECT_EQ(drag.rectTrans, target);
    DropAt(2, Centre());
    ASSERT_EQ(ups.size(), 1u) << "the callbacks set after the first Init stay too";
    EXPECT_EQ(ups[0], std::make_tuple(2, true, 0));
}

TEST_F(DragToTest, AControllerThatIsGoneLeavesTheOptionsQuiet) {
    {
        // The options outlive this controller, so its end has to unhook what it attached to them;
        // a handler left behind would call into a dead object.
        DragTo drag(options, target, {});
        Listen(drag);
    }
    DropAt(0, Centre());
    EXPECT_TRUE(ups.empty());
    EXPECT_FALSE(Sounding("success"));
}

// The list holds bare pointers in order of creation. Entering at construction and leaving at
// destruction is what keeps it free of dangling ones.
TEST_F(DragToTest, EveryControllerIsListedFromItsCreationToItsEnd) {
    auto listed = [](const DragTo* drag) {
        const std::vector<DragTo*>& live = DragTo::Live();
        return std::find(live.begin(), live.end(), drag) != live.end();
    };
    auto waiting = std::make_unique<DragTo>();
    auto wired = std::make_unique<DragTo>(options, target, std::vector<glm::vec2>{});
    EXPECT_TRUE(listed(waiting.get())) << "listed before Init";
    ASSERT_FALSE(DragTo::Live().empty());
    EXPECT_EQ(DragTo::Live().back(), wired.get()) << "the newest comes last";
    // Kept for comparing addresses; it is not dereferenced after the reset.
    const DragTo* gone = waiting.get();
    waiting.reset();
    EXPECT_FALSE(listed(gone));
    EXPECT_TRUE(listed(wired.get()));
    gone = wired.get();
    wired.reset();
    EXPECT_FALSE(listed(gone));
}

// Option lists ----------------------------------------------------------------------------------------

TEST_F(DragToTest, OpenListPopsEveryOptionInTogetherAndReportsWhenTheLastHasArrived) {
    list->SetActive(false);
    bool done = false;
    GameplayBase::OpenList(list->GetTransform(), [&] { done = true; });
    EXPECT_TRUE(list->ActiveSelf());
    EXPECT_TRUE(Sounding("popUp"));
    // Caught in mid-flight: options that popped in one after another would leave the last one
    // still near 0. The upper limit is above 1 because the scale may overshoot before it settles.
    Seconds(0.2f);
    for (int i = 0; i < 3; ++i) {
        float scale = list->GetTransform()->GetChild(i)->LocalScale().x;
        EXPECT_GT(scale, 0.2f) << i;
        EXPECT_LT(scale, 1.2f) << i;
    }
    EXPECT_FALSE(done);
    Seconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list->GetTransform()->GetChild(0)->LocalScale().x, 1);
}

TEST_F(DragToTest, CloseListLeavesTheListAndItsOptionsInactiveBeforeItReports) {
    bool allOff = false;
    bool reported = false;
    GameplayBase::CloseList(list->GetTransform(), [&] {
        reported = true;
        // Taken inside the callback, so it records what a caller would find at that moment and not
        // what is true half a second later.
        allOff = !list->ActiveSelf();
        for (int i = 0; i < 3; ++i) allOff = allOff && !list->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf();
    });
    EXPECT_FALSE(Sounding("popUp")) << "closing is silent";
    Seconds(0.5f);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(allOff);
}

}  // namespace

namespace {

// The same options and target, but with the controller made by a gameplay script, which also opens
// the list, sets the pictures and runs the tutorial hand.
class DragOptionsTest : public DragToTest {
protected:
    void SetUp() override {
        DragToTest::SetUp();
        script = World().CreateGameObject("Script")->AddComponent<gameplaytest::TestGameplay>();
        // Hidden first, because opening the list is part of what DragOptions does.
        list->SetActive(false);
    }
    bool HandShown() { return Tutorial::TutorialManager::Instance()->pointer->GetGameObject()->ActiveSelf(); }

    gameplaytest::TestGameplay* script = nullptr;
    std::vector<std::tuple<int, bool, int>> ends;
};

TEST_F(DragOptionsTest, TheListIsWiredOnceItHasPoppedInWithTheHandHintingFromListToFrame) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (const char* path : {"Sprites/Preview/Level0", "Sprites/Preview/Level1", "Sprites/Preview/Level2"})
        pictures.push_back(LoadSource::LoadSprite(path));
    script->Next();
    std::vector<int> begun;
    // The controller comes back at once but is wired later, when the list has popped in. A caller
    // may hold it, yet must not expect it to react to drags before that.
    auto drag = script->DragOptions(target, {}, list, options, pictures, [&](int i) { begun.push_back(i); },
                                    [&](int i, bool success, int destination) { ends.emplace_back(i, success, destination); },
                                    true, 1.3f);
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->isInit) << "returned before the list has popped in";
    EXPECT_FALSE(script->CheckNext()) << "the next completed step shows the Next button again";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Option(i)->GetComponent<engine::Image>()->GetSprite(), pictures[i]);

    Seconds(0.5f);
    // The wiring is asserted before the parents are counted, because an unwired controller need
    // not have them yet.
    ASSERT_TRUE(drag->isInit);
    EXPECT_EQ(drag->dragScale, 1.3f);
    ASSERT_EQ(drag->parents.size(), 3u);
    // The parents are the options' slots. With them a drag brings the slot to the front; the bare
    // controller tested earlier has none and reorders nothing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drag->parents[i], Option(i)->GetTransform()->Parent());
    EXPECT_FALSE(HandShown());
    Seconds(4.f);
    EXPECT_TRUE(HandShown()) << "four seconds after the list opened";

    DropAt(0, Centre() + glm::vec3(0, -3, 0));
    EXPECT_FALSE(HandShown()) << "a drag hides the hand";
    // The miss starts the wait again, and 4.3 seconds are a little more than the four it takes.
    Seconds(4.3f);
    EXPECT_TRUE(HandShown()) << "a miss before any success hints again";

    DropAt(1, Centre());
    // Index 2 is the last of three siblings, which is drawn over the others.
    EXPECT_EQ(Option(1)->GetTransform()->Parent()->SiblingIndex(), 2) << "the dragged option's slot came to the front";
    Seconds(4.5f);
    EXPECT_FALSE(HandShown()) << "no hint after a success";
    EXPECT_EQ(begun, (std::vector<int>{0, 1}));
    EXPECT_EQ(ends, (std::vector<std::tuple<int, bool, int>>{{0, false, 0}, {1, true, 0}}));
}

// Both passes drop option 2 on the target and then let option 0 miss. With the lock the miss
// leaves no entry; without it {0, false, 0} follows the success. The hand stays away in both.
TEST_F(DragOptionsTest, AfterASuccessTheListLocksOnlyWhenAskedAndAMissGivesNoHint) {
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock ? "locking" : "not locking");
        ends.clear();
        // No pictures and no begin callback here: both may be left empty.
        auto drag = script->DragOptions(target, {}, list, options, {}, nullptr,
                                        [&](int i, bool success, int d) { ends.emplace_back(i, success, d); }, lock);
        Seconds(0.5f);
        DropAt(2, Centre());
        EXPECT_EQ(drag->isLock, lock);
        DropAt(0, Centre() + glm::vec3(0, -3, 0));
        // Longer than the four-second wait for a hint, so a hand that was due would be showing by
        // now.
        Seconds(4.5f);
        EXPECT_FALSE(HandShown());
        std::vector<std::tuple<int, bool, int>> expected{{2, true, 0}};
        if (!lock) expected.emplace_back(0, false, 0);
        EXPECT_EQ(ends, expected);
        // Closes the list for the second pass, so that DragOptions opens it from hidden again.
        list->SetActive(false);
    }
}

}  // namespace
