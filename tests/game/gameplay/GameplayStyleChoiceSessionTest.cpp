// Choosing styles and decorations from an option list, changed as often as the child likes, on the
// play scene's canvas with real pointer input.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/ui/TutorialManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

using Closing = StyleChoiceSession::Closing;

// Holds the parts of a Drop that the tests compare, so that a whole run of drops can be checked
// with one vector comparison. The defaulted equality covers all four fields, so a wrong order, a
// missing drop or a wrong first flag fails the test. The release point is left out and has its own
// test.
struct Placed {
    int option, destination, frame;
    bool first;
    bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, for example
// "{option 1, place 0, frame 0, first}". Without it, a failed comparison would print raw bytes.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << "{option " << p.option << ", place " << p.destination << ", frame " << p.frame
        << (p.first ? ", first}" : "}");
}

// A test takes settings from Journaling, changes what it is about, and passes them to Open. It
// then drags with Hold and LetGo, or with Drag when nothing is checked midway, and compares what
// the callbacks wrote to placed and completable.
class StyleChoiceSessionTest : public gameplaytest::CanvasTest {
protected:
    // The base SetUp must run first: it opens the play scene, and Canvas() looks its object up
    // there.
    void SetUp() override {
        CanvasTest::SetUp();
        root = World().CreateGameObject("Session", Canvas(), true);
        list = OptionList(root->GetTransform(), {0, 300});
        // The list starts inactive, so its options can be dragged only if the session itself opens
        // it.
        list->SetActive(false);
        frame = World().CreateGameObject("Frame", root->GetTransform(), true)->GetRectTransform();
        frame->SetAnchoredPosition({300, -200});
        frame->SetSizeDelta({400, 300});
        // The frame's image is drawn but takes no pointer raycasts, so it cannot catch input meant
        // for the options.
        frame->GetGameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
        guide = World().CreateGameObject("Guide", root->GetTransform(), true);
        // Collected before any drag, because a drag changes the order of the slots. Option(i)
        // therefore means the same option for the whole test.
        options = OptionsOf(list);
        script = World().CreateGameObject("Script")->AddComponent<gameplaytest::TestGameplay>();
        // Pictures and outlines use different sprites, so a check can tell which of the two an
        // image is showing.
        for (const char* path : {"Sprites/Preview/Level0", "Sprites/Preview/Level1", "Sprites/Preview/Level2"})
            pictures.push_back(LoadSource::LoadSprite(path));
        for (const char* path : {"Sprites/Preview/Level3", "Sprites/Preview/Level4", "Sprites/Preview/Level5"})
            outlines.push_back(LoadSource::LoadSprite(path));
    }

    engine::EventTrigger* Option(int i) { return options[size_t(i)]; }
    // The slot is the option's direct parent, the object that OptionsOf went through to reach it.
    engine::GameObject* Slot(engine::EventTrigger* option) { return option->GetTransform()->Parent()->GetGameObject(); }
    glm::vec3 Centre() { return frame->Position(); }
    bool FrameShown() { return frame->GetGameObject()->ActiveSelf(); }

    // Returns a fresh Settings each time, so a test can change its own copy, but the callbacks
    // write to the fixture's shared journal. A test that replaces onPlaced leaves placed empty
    // unless it calls the old callback itself.
    StyleChoiceSession::Settings Journaling() {
        StyleChoiceSession::Settings s;
        s.frames = {frame};
        s.list = list;
        for (int i = 0; i < 3; ++i) s.options.emplace_back(Option(i));
        s.pictures = pictures;
        s.onPlaced = [this](const StyleChoiceSession::Drop& d) { placed.push_back({d.option, d.destination, d.frame, d.first}); };
        s.onCompletable = [this] { ++completable; };
        return s;
    }
    // The half second lets the list finish popping in. Its drag controller is wired only then, so
    // an earlier drag would not be reported.
    void Open(StyleChoiceSession::Settings s) {
        session.Start(*script, std::move(s));
        Seconds(0.5f);
    }
    // Presses option i and drags it to world point at, without letting go.
    void Hold(int i, glm::vec3 at) {
        // Read before the press, because the option moves away from this point once it is dragged.
        // The moves then go a quarter, a half, three quarters and all of the way, one per frame,
        // so the session sees a continuing drag and not a single jump.
        glm::vec2 from = ScreenOf(Option(i)->GetGameObject());
        Press(from);
        for (int step = 1; step <= 4; ++step) {
            runtime.Events().QueuePointerMove(from + (ScreenOf(at) - from) * (float(step) / 4));
            Frames(1);
        }
    }
    // Pass the same point as to Hold, since the release happens there. The extra frame lets the
    // drop be handled before the caller checks anything.
    void LetGo(glm::vec3 at) {
        Release(ScreenOf(at));
        Frames(1);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* list = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::GameObject* guide = nullptr;
    std::vector<engine::EventTrigger*> options;
    gameplaytest::TestGameplay* script = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> pictures, outlines;
    std::vector<Placed> placed;
    int completable = 0;
    // Declared last and so destroyed first, while the journal fields its callbacks write to still
    // exist.
    StyleChoiceSession session;
};

// A decoration left where the finger lets go (a sticker) needs that point, not the nearest place.
TEST_F(StyleChoiceSessionTest, EachPlacedDropTellsWhereTheFingerLetGo) {
    StyleChoiceSession::Settings s = Journaling();
    std::vector<glm::vec2> released;
    s.onPlaced = [&](const StyleChoiceSession::Drop& d) { released.push_back(d.released); };
    Open(s);
    // Both points lie well off the frame's centre, in different directions. A drop that reported
    // the centre would miss by more than 1 in x, far above the 0.02 allowed for the trip through
    // screen coordinates.
    const std::vector<glm::vec3> points = {Centre() + glm::vec3(-1.5f, 1, 0), Centre() + glm::vec3(1.2f, -0.9f, 0)};
    for (glm::vec3 at : points) {
        Hold(0, at);
        LetGo(at);
    }
    // Stops the test on a wrong count, because the loop below indexes released by point.
    ASSERT_EQ(released.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(released[i].x, points[i].x, 0.02f) << i;
        EXPECT_NEAR(released[i].y, points[i].y, 0.02f) << i;
    }
}

TEST_F(StyleChoiceSessionTest, AStyleShowsItsOutlineUntilOneIsPlacedAndEveryPlacedDropIsReported) {
    StyleChoiceSession::Settings s = Journaling();
    s.outlines = outlines;
    Open(s);
    EXPECT_FALSE(FrameShown()) << "the outline waits for a drag";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Option(i)->GetComponent<engine::Image>()->GetSprite(), pictures[size_t(i)]);

    // The outline takes the dragged style's shape; a miss reports nothing and hides it again.
    Hold(2, Centre() + glm::vec3(0, 4, 0));
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(frame->GetGameObject()->GetComponent<engine::Image>()->GetSprite(), outlines[2]);
    LetGo(Centre() + glm::vec3(0, 4, 0));
    EXPECT_FALSE(FrameShown());
    EXPECT_TRUE(placed.empty());
    EXPECT_FALSE(session.Placed());

    // The second drag uses another style, which shows that the outline sprite is chosen again for
    // each drag and not kept from the first one.
    Hold(1, Centre());
    EXPECT_EQ(frame->GetGameObject()->GetComponent<engine::Image>()->GetSprite(), outlines[1]);
    LetGo(Centre());
    EXPECT_FALSE(FrameShown());
    EXPECT_TRUE(session.Placed());

    // Once a style is placed, changing it shows no outline; the list stays unlocked.
    Hold(0, Centre());
    EXPECT_FALSE(FrameShown());
    LetGo(Centre());
    EXPECT_FALSE(session.Drag()->isLock);
    // The miss leaves no entry, and only the first placed drop carries the first flag, although
    // the second one replaced its style.
    EXPECT_EQ(placed, (std::vector<Placed>{{1, 0, 0, true}, {0, 0, 0, false}}));
    // Counts calls and not a change of state: both placed drops report, the miss does not.
    EXPECT_EQ(completable, 2);
}

TEST_F(StyleChoiceSessionTest, DecorationsShowTheirGuideOnEveryDragAndLandOnTheNearestPlace) {
    StyleChoiceSession::Settings s = Journaling();
    glm::vec2 c(Centre());
    // World points in a row, 1.5 apart, with the middle one on the frame's centre. Their index is
    // what a drop reports as its destination.
    s.destinations = {c + glm::vec2(-1.5f, 0), c, c + glm::vec2(1.5f, 0)};
    s.guide = guide;
    s.guideUntilPlaced = false;
    s.hideOtherOptions = true;
    // Set explicitly, so that the check after Open would notice a session that hid the frame.
    frame->GetGameObject()->SetActive(true);
    Open(s);
    EXPECT_FALSE(guide->ActiveSelf()) << "the guide waits for a drag";
    EXPECT_TRUE(FrameShown()) << "a separate guide leaves the frame alone";

    // Round 0 drags before anything is placed and round 1 afterwards. Only the second can show
    // that the guide still appears after a placement.
    for (int round : {0, 1}) {
        SCOPED_TRACE(round);
        // The point is about 0.36 from place 2 and about 1.81 from place 1, so the nearest is 2
        // although no place is hit exactly.
        glm::vec3 near(s.destinations[2] + glm::vec2(0.3f, 0.2f), 0);
        Hold(1, near);
        EXPECT_TRUE(guide->ActiveSelf()) << "shown whether or not a decoration was placed";
        EXPECT_FALSE(Slot(Option(0))->ActiveSelf());
        EXPECT_FALSE(Slot(Option(2))->ActiveSelf());
        // Only the background image of the dragged slot is switched off. Its object has to stay
        // active, because the dragged option is its child.
        EXPECT_FALSE(Slot(Option(1))->GetComponent<engine::Image>()->Enabled()) << "the dragged slot's background";
        LetGo(near);
        EXPECT_FALSE(guide->ActiveSelf());
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(Option(i))->ActiveSelf()) << i;
        EXPECT_TRUE(Slot(Option(1))->GetComponent<engine::Image>()->Enabled());
    }
    // This point is 0.3 from place 0 and 1.2 from place 1, so the drop must report 0.
    Hold(0, Centre() - glm::vec3(1.2f, 0, 0));
    LetGo(Centre() - glm::vec3(1.2f, 0, 0));
    EXPECT_EQ(placed, (std::vector<Placed>{{1, 2, 0, true}, {1, 2, 0, false}, {0, 0, 0, false}}));
}

TEST_F(StyleChoiceSessionTest, AreasFilledInTurnTakeOneChoiceEachAndTheListLocksAfterTheLast) {
    std::vector<engine::RectTransform*> row{frame};
    for (float x : {-200.f, -700.f}) {
        engine::RectTransform* next = World().CreateGameObject("Brick", root->GetTransform(), true)->GetRectTransform();
        next->SetAnchoredPosition({x, -200});
        next->SetSizeDelta({300, 250});
        row.push_back(next);
    }
    StyleChoiceSession::Settings s = Journaling();
    // The order of this vector is the order in which the areas are filled, and a drop's frame is
    // an index into it.
    s.frames.assign(row.begin(), row.end());
    int filled = 0;
    s.onFilled = [&] { ++filled; };
    Open(s);
    for (engine::RectTransform* area : row) EXPECT_FALSE(area->GetGameObject()->ActiveSelf()) << "outlines wait";

    // A later area does not count before its turn.
    Drag(ScreenOf(Option(0)->GetGameObject()), ScreenOf(row[1]->Position()));
    Frames(1);
    EXPECT_TRUE(placed.empty());
    for (int area = 0; area < 3; ++area) {
        SCOPED_TRACE(area);
        // Styles run 2, 1, 0 while areas run 0, 1, 2, so a drop that mixed up the two numbers
        // would show in the journal.
        int style = 2 - area;
        // Each area shows its own outline while a style is dragged, even after earlier areas took one.
        Hold(style, row[size_t(area)]->Position());
        EXPECT_TRUE(row[size_t(area)]->GetGameObject()->ActiveSelf());
        LetGo(row[size_t(area)]->Position());
        EXPECT_FALSE(row[size_t(area)]->GetGameObject()->ActiveSelf());
        // The index goes to 1, then 2, and stays at 2 after the last area, so it never points past
        // the end.
        EXPECT_EQ(session.Frame(), std::min(area + 1, 2));
    }
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(session.Drag()->isLock) << "nothing more to fill";
    // The first flag belongs to the session and not to the area: areas 1 and 2 each take their
    // first style with it false.
    EXPECT_EQ(placed, (std::vector<Placed>{{2, 0, 0, true}, {1, 0, 1, false}, {0, 0, 2, false}}));
}

TEST_F(StyleChoiceSessionTest, ASessionPausedBetweenAreasResumesOnTheNextOne) {
    engine::RectTransform* second = World().CreateGameObject("Brick", root->GetTransform(), true)->GetRectTransform();
    second->SetAnchoredPosition({-500, -200});
    second->SetSizeDelta({300, 250});
    StyleChoiceSession::Settings s = Journaling();
    s.frames = {frame, second};
    int filled = 0;
    s.onFilled = [&] { ++filled; };
    // After the first area the list closes while something else happens.
    auto journal = s.onPlaced;
    // Journals the drop first, then pauses only after area 0. Without the frame check, the drop on
    // the second area would close the list again.
    s.onPlaced = [&](const StyleChoiceSession::Drop& d) {
        journal(d);
        if (d.frame != 0) return;
        session.Drag()->isLock = true;
        Tutorial::TutorialManager::Instance()->StopPointer();
        GameplayBase::CloseList(list->GetTransform());
    };
    Open(s);
    Drag(ScreenOf(Option(1)->GetGameObject()), ScreenOf(Centre()));
    // Long enough for the list to close and for a delayed hint to show up if one were still
    // pending.
    Seconds(5);
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_FALSE(Tutorial::TutorialManager::Instance()->pointer->GetGameObject()->ActiveSelf())
        << "no hint towards the next area while the list is away";

    session.Resume();
    Seconds(0.5f);
    ASSERT_TRUE(list->ActiveSelf());
    EXPECT_FALSE(session.Drag()->isLock);
    Hold(0, second->Position());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf()) << "the next area's outline";
    LetGo(second->Position());
    // The resumed drop reports frame 1 with first false, so Resume carries on the same run and
    // does not begin a new one.
    EXPECT_EQ(placed, (std::vector<Placed>{{1, 0, 0, true}, {0, 0, 1, false}}));
    EXPECT_EQ(filled, 1);
}

TEST_F(StyleChoiceSessionTest, WithoutAGuideTheDropAreaKeepsItsLook) {
    StyleChoiceSession::Settings s = Journaling();
    // Outlines are supplied as well, to show that they are not applied when the guide is off.
    s.showGuide = false;
    s.outlines = outlines;
    auto* image = frame->GetGameObject()->GetComponent<engine::Image>();
    // A known sprite that differs from both the picture and the outline of option 2, so either of
    // them being applied during the drag would be noticed.
    image->SetSprite(pictures[0]);
    Open(s);
    Hold(2, Centre());
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(image->GetSprite(), pictures[0]);
    LetGo(Centre());
    EXPECT_TRUE(FrameShown()) << "the drop area is part of the scene, not an outline";
    EXPECT_EQ(placed, (std::vector<Placed>{{2, 0, 0, true}}));
}

TEST_F(StyleChoiceSessionTest, ClosingTakesTheListAndTheRootAwayThenReports) {
    struct Case {
        const char* name;
        Closing how;
        bool reportedAtOnce;
    };
    // Both cases use the same session, list and root, so the second one also shows that a closed
    // session can be started again.
    for (const Case& c : {Case{"animated", Closing::Animated, false}, Case{"at once", Closing::AtOnce, true}}) {
        SCOPED_TRACE(c.name);
        StyleChoiceSession::Settings s = Journaling();
        s.root = root;
        root->SetActive(false);
        Open(s);
        ASSERT_TRUE(root->ActiveSelf()) << "the root shows with the session";
        bool closed = false, allGone = false;
        // The state is recorded inside the callback. Checked only after the wait, a report that
        // came before the list and root had gone would still pass.
        session.Close(c.how, [&] {
            closed = true;
            allGone = !list->ActiveSelf() && !root->ActiveSelf();
        });
        EXPECT_EQ(closed, c.reportedAtOnce);
        EXPECT_EQ(list->ActiveSelf(), !c.reportedAtOnce) << "an animated close lets the options shrink first";
        Seconds(0.5f);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(allGone) << "list and root are gone before the report";
    }
}

TEST_F(StyleChoiceSessionTest, NextClosesTheSessionOnlyWhenAsked) {
    for (std::optional<Closing> closeOnNext : {std::optional<Closing>{}, std::optional<Closing>{Closing::AtOnce}}) {
        SCOPED_TRACE(closeOnNext ? "closing" : "not closing");
        // Cleared so that the check after Open sees only a handler that this round's start
        // installed.
        Manager()->OnClickNext = nullptr;
        StyleChoiceSession::Settings s = Journaling();
        s.closeOnNext = closeOnNext;
        int closed = 0;
        s.onClosed = [&] { ++closed; };
        Open(s);
        ASSERT_EQ(bool(Manager()->OnClickNext), bool(closeOnNext));
        if (!closeOnNext) continue;
        Manager()->OnClickNext();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(list->ActiveSelf());
    }
}

TEST_F(StyleChoiceSessionTest, AListStillPoppingInFromAnEarlierStartReportsNothing) {
    StyleChoiceSession::Settings first = Journaling();
    // The -1 values cannot come from a real drop, so an entry from the first run would be
    // recognised at once in the journal.
    first.onPlaced = [this](const StyleChoiceSession::Drop&) { placed.push_back({-1, -1, -1, false}); };
    session.Start(*script, first);
    // Started again at once with another list: the first list's controller, wired when it has
    // popped in, must not reach the second run's callbacks.
    engine::GameObject* other = OptionList(root->GetTransform(), {0, -350});
    other->SetActive(false);
    StyleChoiceSession::Settings second = Journaling();
    second.list = other;
    std::vector<engine::EventTrigger*> others = OptionsOf(other);
    second.options.assign(others.begin(), others.end());
    Open(second);
    // Both runs share the same frame, so this drag from the old list ends where a drop would count
    // if its controller still reported.
    Drag(ScreenOf(Option(0)->GetGameObject()), ScreenOf(Centre()));
    Frames(1);
    EXPECT_TRUE(placed.empty());
    Drag(ScreenOf(second.options[1]->GetGameObject()), ScreenOf(Centre()));
    Frames(1);
    // The first flag is true again, because the second start begins a new run.
    EXPECT_EQ(placed, (std::vector<Placed>{{1, 0, 0, true}}));
}

}  // namespace
