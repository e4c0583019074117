// The hammer-and-nail sequence as later sessions configure it: the hammer follows each nail onto its
// place and taps count only once it has arrived; a chisel may hop to every place instead of a nail,
// with the session bringing each place into view and adding its own effect on every strike; and the
// authored counts it relies on are named with both numbers.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "src/gameplay/NailSequence.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "tests/game/gameplay/SequenceTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// SetUp only builds the scene and the pieces. Each test adjusts the pieces, then calls Reset and
// Start itself, so markers or a chisel must be in place before Reset. What the sequence reports
// collects in strikes and done, which the tests read at the end.
class NailSequenceTest : public sequencetest::SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        hammer = Spawn<HammerControl>("Prefabs/Tools/Hammer", {700, -300});
        ASSERT_NE(hammer, nullptr);
        pieces.area = area;
        pieces.hammer = hammer;
        for (int i = 0; i < kNails; ++i) {
            // Nails wait at x -300, 0 and 300 on y -420, while the places lie at (-400, 100), (0,
            // 50) and (400, 0). No nail begins on its place, so standing there proves that it
            // hopped.
            auto* nail = Spawn<NailControl>("Prefabs/Tools/Nail", {-300.f + 300 * i, -420});
            ASSERT_NE(nail, nullptr);
            nail->GetGameObject()->SetName("Nail " + std::to_string(i));
            pieces.nails.emplace_back(nail);
            pieces.places.emplace_back(Point("Place " + std::to_string(i), {-400.f + 400 * i, 100.f - 50 * i}));
        }
        sequence = std::make_unique<NailSequence>(*host);
        sequence->OnStrike = [this](int step, int strike) { strikes.emplace_back(step, strike); };
        sequence->OnDone = [this] { ++done; };
    }
    // Taps until the hammer has struck this many times, each tap after the last strike has landed.
    void Strike(int times) {
        for (int k = 0; k < times; ++k) {
            // The wait comes before the tap, so the last strike may still be running when this
            // returns, and callers go on to wait for Current() to move. A failed ASSERT here
            // leaves only this helper, not the calling test.
            ASSERT_TRUE(RunUntil([&] { return !hammer->IsDoing(); }));
            Tap();
        }
    }

    static constexpr int kNails = 3;
    HammerControl* hammer = nullptr;
    NailSequence::Pieces pieces;
    std::unique_ptr<NailSequence> sequence;
    std::vector<std::pair<int, int>> strikes;
    int done = 0;
};

TEST_F(NailSequenceTest, EachNailHopsOntoItsPlaceAndTapsCountOnlyOnceTheHammerHasFollowedIt) {
    // A slow hammer arrives long after its nail has landed.
    hammer->velocity = 1;
    engine::Transform* marks = Point("Marks", {0, -480});
    for (int i = 0; i < kNails; ++i) Point("Mark " + std::to_string(i), {0, 0}, marks);
    pieces.markers = marks;
    sequence->Reset(pieces);
    sequence->Start();
    for (int i = 0; i < kNails; ++i) {
        SCOPED_TRACE("nail " + std::to_string(i));
        NailControl& nail = *pieces.nails[size_t(i)];
        glm::vec3 place = pieces.places[size_t(i)]->Position();
        ASSERT_TRUE(RunUntil([&] { return Near(nail.GetTransform()->Position(), place); }));
        // The landing is seen from outside the sequence, so a tenth of a second is left for the
        // marks to change before they are read.
        Seconds(0.1f);
        EXPECT_FALSE(marks->GetChild(i)->GetGameObject()->ActiveSelf());
        // The last nail has no mark after it: for i = 2, GetChild(3) would ask for a fourth child
        // of three.
        if (i + 1 < kNails) {
            EXPECT_TRUE(marks->GetChild(i + 1)->GetGameObject()->ActiveSelf());
        }
        // The early tap below means something only while the hammer is still on its way, so a
        // hammer that is already there fails the test here.
        ASSERT_FALSE(Near(hammer->GetTransform()->Position(), place)) << "the hammer came too fast to tell";
        Tap();
        EXPECT_FALSE(sequence->Clickable());
        // From the second nail on, the zero also shows that the strikes on the nail before are no
        // longer counted.
        EXPECT_EQ(hammer->CurrentAnimOrder(), 0) << "a tap struck before the hammer was there";
        // The default limit of 1200 frames is meant for normal speeds; the slowed hammer gets
        // 6000.
        ASSERT_TRUE(RunUntil([&] { return sequence->Clickable(); }, 6000));
        EXPECT_TRUE(Near(hammer->GetTransform()->Position(), place));
        Strike(hammer->numberAnim);
        ASSERT_TRUE(RunUntil([&] { return sequence->Current() == i + 1; }));
        EXPECT_EQ(nail.CurrentAnimOrder(), nail.numberAnim);
    }
    ASSERT_TRUE(RunUntil([&] { return done > 0; }));
    // One more second would let a second OnDone show itself.
    Seconds(1);
    EXPECT_EQ(done, 1);
    // Steps count from zero and strikes from one, so three nails of three strikes give nine pairs.
    // An early tap that had counted would add a pair or shift the order.
    EXPECT_THAT(strikes, ElementsAre(Pair(0, 1), Pair(0, 2), Pair(0, 3), Pair(1, 1), Pair(1, 2), Pair(1, 3), Pair(2, 1),
                                     Pair(2, 2), Pair(2, 3)));
}

TEST_F(NailSequenceTest, AChiselHopsToEveryPlaceTheSessionHasBroughtIntoView) {
    engine::Transform* chisel = Point("Chisel", {0, -300});
    // Nails and markers stay empty here, so the chisel alone moves from place to place.
    NailSequence::Pieces bare;
    bare.area = area;
    bare.hammer = hammer;
    bare.chisel = chisel;
    bare.places = pieces.places;
    std::vector<int> brought;
    // The sequence hands over a continuation and has to hold the chisel back until it is called.
    // Calling ready at once plays a view that arrives immediately, and the check before it catches
    // a chisel that did not wait.
    sequence->BringPlace = [&](int step, std::function<void()> ready) {
        brought.push_back(step);
        EXPECT_FALSE(Near(chisel->Position(), bare.places[size_t(step)]->Position())) << "hopped before the view came";
        ready();
    };
    sequence->Reset(bare);
    sequence->Start();
    for (int i = 0; i < kNails; ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        ASSERT_TRUE(RunUntil([&] { return sequence->Clickable(); }));
        EXPECT_TRUE(Near(chisel->Position(), bare.places[size_t(i)]->Position()));
        Strike(hammer->numberAnim);
        ASSERT_TRUE(RunUntil([&] { return sequence->Current() == i + 1; }));
    }
    ASSERT_TRUE(RunUntil([&] { return done > 0; }));
    EXPECT_THAT(brought, ElementsAre(0, 1, 2));
    EXPECT_EQ(strikes.size(), size_t(kNails * hammer->numberAnim));
    EXPECT_EQ(strikes.back(), std::make_pair(kNails - 1, hammer->numberAnim));
    // The fixture's nails still stand in the scene although they were left out of the pieces, so
    // their untouched count shows that the sequence kept to what it was given.
    for (const auto& nail : pieces.nails) EXPECT_EQ(nail->CurrentAnimOrder(), 0) << "a nail was struck";
}

TEST_F(NailSequenceTest, TheCheckNamesBothCountsOfWhatDisagrees) {
    engine::Transform* marks = Point("Marks", {0, 0});
    struct Case {
        const char* name;
        int places;
        int marks;
        int secondNailSteps;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"all agree", 3, 3, 3, {}},
        {"a place short", 2, 3, 3, {"SequenceTestHost: 3 nails but 2 places"}},
        {"a mark over", 3, 4, 3, {"SequenceTestHost: 3 nails but 'Marks' has 4 children"}},
        {"a nail deeper", 3, 3, 4, {"SequenceTestHost: the hammer strikes 3 times but 'Nail 1' sinks in 4 steps"}},
    };
    // All cases share one marks object, so its children are added or removed until their number
    // fits the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (marks->ChildCount() < c.marks) Point("Mark", {0, 0}, marks);
        while (marks->ChildCount() > c.marks) marks->GetChild(0)->SetParent(nullptr);
        // The copy has its own list of places, so shortening it leaves the fixture's list whole.
        // The nails are the same objects, though: the steps set on the second one last into the
        // next case, which is why every case states them, even when they are the usual 3.
        NailSequence::Pieces checked = pieces;
        checked.places.resize(size_t(c.places));
        checked.markers = marks;
        checked.nails[1]->numberAnim = c.secondNailSteps;
        // The whole list is compared, so one disagreement must give exactly one message and
        // agreement none.
        EXPECT_EQ(Reported<NailSequence>(checked), c.messages);
    }
}

}  // namespace
