// Parts that come one after another and are dragged onto their own outlines, on the play scene's
// canvas with real pointer input.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "src/gameplay/PiecesToOutlines.h"
#include "src/ui/TutorialManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {


// A carrier with one part that slides in from the left, three separate parts, and three outlines.
constexpr const char* kPieces = R"({
  "type": "Template", "name": "Pieces", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "children": [
    { "name": "From", "rect": { "anchoredPosition": [-1300, -300] } },
    { "name": "To", "rect": { "anchoredPosition": [-500, -300] } },
    { "name": "Carrier", "rect": { "anchoredPosition": [-1300, -300], "sizeDelta": [200, 200] },
      "children": [ { "name": "Part", "rect": { "sizeDelta": [160, 160] },
                      "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot" },
                                      { "type": "EventTrigger" } ] } ] },
    { "name": "Loose", "rect": {},
      "children": [
        { "name": "Part 0", "rect": { "anchoredPosition": [-600, 250], "sizeDelta": [140, 140] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot" }, { "type": "EventTrigger" } ] },
        { "name": "Part 1", "rect": { "anchoredPosition": [-400, 250], "sizeDelta": [140, 140] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot" }, { "type": "EventTrigger" } ] },
        { "name": "Part 2", "rect": { "anchoredPosition": [-200, 250], "sizeDelta": [140, 140] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot" }, { "type": "EventTrigger" } ] } ] },
    { "name": "Outlines", "rect": {},
      "children": [
        { "name": "Outline 0", "rect": { "anchoredPosition": [200, 50], "sizeDelta": [200, 200] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot", "raycastTarget": false } ] },
        { "name": "Outline 1", "rect": { "anchoredPosition": [500, 50], "sizeDelta": [200, 200] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot", "raycastTarget": false } ] },
        { "name": "Outline 2", "rect": { "anchoredPosition": [350, -250], "sizeDelta": [200, 200] },
          "components": [ { "type": "Image", "sprite": "Sprites/Gameplay/OptionSlot", "raycastTarget": false } ] } ] }
  ]
})";

// Builds the template under the play scene's canvas, then runs PiecesToOutlines on it with real
// drags and compares what comes out with what was expected. A test takes settings from Journaling,
// adds the parts and any slide points, and calls Start; from then on frames and drops drive the
// sequence. Callbacks write to one shared journal, which tests clear between actions so that a
// comparison covers just the last one. Outline visibility, the step number and part positions are
// checked beside the journal, because a callback alone would not prove that the screen changed.
class PiecesToOutlinesTest : public gameplaytest::CanvasTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Canvas() is needed as the parent below.
        CanvasTest::SetUp();
        auto pieces = engine::Template::Parse(kPieces, "pieces");
        // A fatal failure here ends SetUp and the test body is not run, so a template that does
        // not parse never reaches the dereference below.
        ASSERT_NE(pieces, nullptr);
        root = engine::Instantiate(*pieces, Canvas());
        // Index i ties the two lists together: loose part i belongs on outline i, so both must be
        // filled in the same order.
        for (int i = 0; i < 3; ++i) {
            outlines.push_back(Child("Outlines/Outline " + std::to_string(i))->GetRectTransform());
            loose.push_back(Child("Loose/Part " + std::to_string(i))->GetComponent<engine::EventTrigger>());
        }
    }

    // The path starts below the template's root, with a slash between levels. The result is
    // dereferenced at once, so the path has to name an existing object.
    engine::GameObject* Child(const std::string& path) { return root->GetTransform()->Find(path)->GetGameObject(); }
    engine::GameObject* Carrier() { return Child("Carrier"); }
    engine::EventTrigger* CarriedPart() { return Child("Carrier/Part")->GetComponent<engine::EventTrigger>(); }
    bool Shown(int outline) { return outlines[size_t(outline)]->GetGameObject()->ActiveSelf(); }
    std::vector<bool> OutlinesShown() { return {Shown(0), Shown(1), Shown(2)}; }
    bool HandShown() { return Tutorial::TutorialManager::Instance()->pointer->GetGameObject()->ActiveSelf(); }
    static glm::vec3 At(engine::Component* c) { return c->GetTransform()->Position(); }
    // The drag starts wherever the part is now, so the part must be at rest when this is called.
    // Two further frames run before the caller checks the outcome.
    void DropOn(engine::Component* part, glm::vec3 world) {
        Drag(ScreenOf(At(part)), ScreenOf(world));
        Frames(2);
    }
    // Compares addresses only and never dereferences the argument, so a null controller is just
    // not found.
    bool Listed(const DragTo* drag) {
        const std::vector<DragTo*>& live = DragTo::Live();
        return std::find(live.begin(), live.end(), drag) != live.end();
    }

    // Every callback, in order: "present 0", "begin 0", "miss 0", "placed 0", "done".
    PiecesToOutlines::Settings Journaling() {
        // The parts are left empty for the test to fill. The callbacks capture the fixture, so the
        // settings must not be used after it is gone.
        PiecesToOutlines::Settings s;
        for (engine::RectTransform* outline : outlines) s.outlines.emplace_back(outline);
        s.onPresent = [this](int k) { events.push_back("present " + std::to_string(k)); };
        s.onBeginDrag = [this](int k) { events.push_back("begin " + std::to_string(k)); };
        s.onDropped = [this](int k, bool placed) {
            events.push_back((placed ? "placed " : "miss ") + std::to_string(k));
        };
        s.onDone = [this] { events.push_back("done"); };
        return s;
    }

    engine::GameObject* root = nullptr;
    std::vector<engine::RectTransform*> outlines;
    std::vector<engine::EventTrigger*> loose;
    std::vector<std::string> events;
    // Declared after the journal and therefore destroyed before it, so callbacks held here cannot
    // outlive the vector they write to.
    PiecesToOutlines pieces;
};

TEST_F(PiecesToOutlinesTest, EachPartSlidesInAndIsPlacedOnlyOnItsOwnOutlineInOrder) {
    PiecesToOutlines::Settings s = Journaling();
    // One part serves all three outlines: the same object slides in again for steps 0, 1 and 2.
    // The tests with loose parts give one part per outline instead.
    s.parts.emplace_back(CarriedPart());
    s.carrier = Carrier()->GetTransform();
    s.slideFrom = Child("From")->GetTransform();
    s.slideTo = Child("To")->GetTransform();
    pieces.Start(*Manager(), s);
    // The first part is announced inside Start, before a frame has run.
    EXPECT_EQ(events, std::vector<std::string>{"present 0"});
    EXPECT_EQ(OutlinesShown(), (std::vector<bool>{false, false, false})) << "no outline while the part slides in";
    EXPECT_EQ(pieces.Drag(), nullptr) << "nothing to drag while it slides";

    glm::vec3 rest = Child("To")->GetTransform()->Position();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // A controller alone does not show that the next part has arrived, since the placed part's
        // locked one is still returned after a drop. The outline of this step appearing is what
        // tells the two apart.
        ASSERT_TRUE(RunUntil([&] { return pieces.Drag() && Shown(step); }, 300)) << "the part arrives";
        EXPECT_NEAR(At(Carrier()->GetTransform()).x, rest.x, 1e-3f);
        std::vector<bool> only(3, false);
        only[size_t(step)] = true;
        EXPECT_EQ(OutlinesShown(), only);
        EXPECT_TRUE(Listed(pieces.Drag().get())) << "the built-in player sees the part's controller";

        // Another part's outline does not take it: it comes back and the step stays.
        events.clear();
        // The modulo picks a neighbour that is never the right one: steps 0, 1 and 2 try outlines
        // 1, 2 and 0. That outline is hidden at the time, so the drop goes to its position.
        DropOn(CarriedPart(), At(outlines[size_t((step + 1) % 3)]));
        EXPECT_EQ(events, (std::vector<std::string>{"begin " + std::to_string(step), "miss " + std::to_string(step)}));
        EXPECT_EQ(pieces.Step(), step);
        EXPECT_NEAR(At(CarriedPart()).x, rest.x, 1e-3f);
        EXPECT_TRUE(Shown(step));

        events.clear();
        // The same part is dragged again straight after the miss, which shows that a miss leaves
        // it free to move.
        DropOn(CarriedPart(), At(outlines[size_t(step)]));
        EXPECT_EQ(pieces.Step(), step + 1);
        EXPECT_TRUE(pieces.Drag()->isLock) << "a placed part cannot be dragged again";
        EXPECT_FALSE(Shown(step));
        EXPECT_FALSE(Carrier()->ActiveSelf()) << "the carrier goes with its placed part";
        std::vector<std::string> placed{"begin " + std::to_string(step), "placed " + std::to_string(step)};
        // The end is reported in the same drop as the third placement, right after "placed 2",
        // without waiting for the delay between parts. In steps 0 and 1 the exact comparison also
        // shows that the next part is not announced within the frames of the drop.
        if (step == 2) placed.push_back("done");
        EXPECT_EQ(events, placed);
    }
    // Two seconds leave room for a late "present" to turn up; it would then be the last entry
    // instead of "done".
    Seconds(2);
    EXPECT_EQ(events.back(), "done") << "nothing comes after the last part";
    EXPECT_FALSE(Carrier()->ActiveSelf());
}

TEST_F(PiecesToOutlinesTest, TheNextPartComesAMomentAfterThePlacedOne) {
    PiecesToOutlines::Settings s = Journaling();
    s.parts.assign(loose.begin(), loose.end());
    // The checks stand on both sides of this second: nothing at about 0.8, then the next part by
    // about 1.2. Both margins are far wider than the two frames DropOn adds.
    s.nextDelay = 1;
    pieces.Start(*Manager(), s);
    ASSERT_TRUE(Shown(0)) << "offered at once without a slide";
    DropOn(loose[0], At(outlines[0]));
    // Removes the entries of the first part, so an empty journal means that nothing happened
    // during the wait.
    events.clear();
    Seconds(0.8f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Shown(1));
    Seconds(0.4f);
    EXPECT_EQ(events, std::vector<std::string>{"present 1"});
    EXPECT_TRUE(Shown(1));
}

TEST_F(PiecesToOutlinesTest, APlacedPartThatIsNotResetStaysWhereItIsLetGo) {
    PiecesToOutlines::Settings s = Journaling();
    s.parts.assign(loose.begin(), loose.end());
    s.resetPos = false;
    pieces.Start(*Manager(), s);
    glm::vec3 home = At(loose[0]);
    // Four units above the centre is outside the outline's reach, while the later drop, about 0.78
    // from the centre (0.6 across, 0.5 down), is inside it.
    DropOn(loose[0], At(outlines[0]) + glm::vec3(0, 4, 0));
    EXPECT_EQ(pieces.Step(), 0);
    EXPECT_NEAR(At(loose[0]).y, home.y, 1e-3f) << "a miss still brings it back";
    glm::vec3 offCentre = At(outlines[0]) + glm::vec3(0.6f, -0.5f, 0);
    DropOn(loose[0], offCentre);
    EXPECT_EQ(pieces.Step(), 1);
    // The tolerance of 0.05 is much smaller than the offset of 0.6, so a part snapped to the
    // outline's centre would fail here.
    EXPECT_NEAR(At(loose[0]).x, offCentre.x, 0.05f) << "left where it was released";
    EXPECT_NEAR(At(loose[0]).y, offCentre.y, 0.05f);
    EXPECT_TRUE(loose[0]->GetGameObject()->ActiveSelf()) << "a part without a carrier stays on show";
    // Leaving the first part in place must not hold up the sequence: the second is still offered
    // and can be placed.
    ASSERT_TRUE(RunUntil([&] { return Shown(1); }, 120));
    DropOn(loose[1], At(outlines[1]));
    EXPECT_EQ(pieces.Step(), 2);
}

TEST_F(PiecesToOutlinesTest, TheHandHintsFromThePartToItsOutlineUntilItIsDragged) {
    PiecesToOutlines::Settings s = Journaling();
    s.parts.assign(loose.begin(), loose.end());
    pieces.Start(*Manager(), s);
    // Checks at 3.5 and 4.5 seconds bracket the four-second wait.
    Seconds(3.5f);
    EXPECT_FALSE(HandShown());
    Seconds(1);
    EXPECT_TRUE(HandShown()) << "four seconds after the part is offered";
    // A miss hides the hand, which comes back after a while.
    DropOn(loose[0], At(outlines[2]));
    EXPECT_FALSE(HandShown());
    // The wait starts again after the miss, so the hand needs another full period and not just the
    // remainder of the first.
    Seconds(4.5f);
    EXPECT_TRUE(HandShown());
}

TEST_F(PiecesToOutlinesTest, PartsThatDoNotMatchTheOutlinesOfferNothing) {
    struct Case {
        const char* name;
        int parts;
        int outlines;
    };
    // The counts have to match unless a single part is shared by the outlines, so two parts for
    // three outlines is refused while one part for three is valid.
    for (const Case& c : {Case{"no part", 0, 3}, Case{"two parts for three outlines", 2, 3}, Case{"no outline", 1, 0}}) {
        SCOPED_TRACE(c.name);
        PiecesToOutlines::Settings s = Journaling();
        s.parts.assign(loose.begin(), loose.begin() + c.parts);
        // Resizing to 3 keeps the journaling outlines and resizing to 0 drops them; no null
        // entries are added in these cases.
        s.outlines.resize(size_t(c.outlines));
        // A valid Start hides outlines, so they are switched on first; otherwise a refused one
        // that still hid them could go unnoticed.
        for (engine::RectTransform* outline : outlines) outline->GetGameObject()->SetActive(true);
        events.clear();
        pieces.Start(*Manager(), s);
        Seconds(1);
        EXPECT_EQ(pieces.Drag(), nullptr);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(OutlinesShown(), (std::vector<bool>{true, true, true})) << "left as they were";
    }
}

}  // namespace
