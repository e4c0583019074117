// The hold-to-drive sequence as later sessions configure it: a screw the finger drives itself (no
// separate tool) pauses on every release and goes on from there; screws that hop onto their places
// ignore a hold until they have landed; and the authored counts it relies on are named with both numbers.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "src/audio/AudioPlayer.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/HoldSequence.h"
#include "src/gameplay/tools/ScrewControl2.h"
#include "tests/game/gameplay/SequenceTestSupport.h"

namespace {

using ::testing::ElementsAre;

// Sets up two screws without a tool and records what the sequence reports. A test that needs
// places or markers adds them to pieces before it calls Reset.
class HoldSequenceTest : public sequencetest::SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        for (int i = 0; i < kScrews; ++i) {
            auto* screw = Spawn<ScrewControl2>("Prefabs/Tools/Screw2", {-300.f + 600 * i, -400});
            ASSERT_NE(screw, nullptr);
            // With a drive time of 1, the 0.4-second hold in the pause test leaves the screw
            // partly driven.
            screw->time = 1;
            screws.push_back(screw);
            pieces.screws.push_back(HoldDriven::Of(screw));
        }
        pieces.area = area;
        // Set once here; the callbacks stay in place through the later Reset.
        sequence.OnScrewDone = [this](int screw) { finished.push_back(screw); };
        sequence.OnDone = [this] { ++done; };
    }
    // The sequence set up with the pieces and waiting for the first screw.
    void Begin() {
        sequence.Reset(pieces);
        sequence.Start();
    }
    // The height of the head shows how far a screw has been driven: it equals ScrewControl2::heigh
    // until the drive begins.
    float HeadY(int i) const { return screws[size_t(i)]->head->AnchoredPosition().y; }

    static constexpr int kScrews = 2;
    std::vector<ScrewControl2*> screws;
    HoldSequence::Pieces pieces;
    HoldSequence sequence;
    std::vector<int> finished;
    int done = 0;
};

TEST_F(HoldSequenceTest, WithoutAToolTheFingerDrivesEachScrewAndAReleasePausesItWhereItIs) {
    Begin();
    for (int i = 0; i < kScrews; ++i) {
        SCOPED_TRACE("screw " + std::to_string(i));
        ASSERT_TRUE(sequence.Holdable());
        Press();
        Seconds(0.4f);
        Release();
        float paused = HeadY(i);
        EXPECT_NE(paused, ScrewControl2::heigh) << "the hold did not drive the screw";
        // A full drive time without a finger, so a screw that kept turning after the release would
        // have moved visibly.
        Seconds(1);
        EXPECT_FLOAT_EQ(HeadY(i), paused);
        EXPECT_EQ(sequence.Current(), i);
        // The last screw has no successor, and reading one would run past the end of screws.
        if (i + 1 < kScrews) {
            EXPECT_FLOAT_EQ(HeadY(i + 1), ScrewControl2::heigh) << "a later screw turned early";
        }
        Press();
        // The rest of the drive takes the rest of the time.
        EXPECT_TRUE(RunUntil([&] { return sequence.Current() == i + 1; }, 50));
        Release();
        EXPECT_TRUE(screws[size_t(i)]->IsDone());
    }
    EXPECT_THAT(finished, ElementsAre(0, 1));
    EXPECT_EQ(done, 1);
    // Current() is now 2, one past the last screw, so there is nothing left to hold.
    EXPECT_FALSE(sequence.Holdable());
}

TEST_F(HoldSequenceTest, WithEasyTouchATapDrivesEachScrewAllTheWayIn) {
    // Switched on before the sequence starts, so it applies from the first screw.
    GameSettings::SetEasyTouch(true);
    Begin();
    for (int i = 0; i < kScrews; ++i) {
        SCOPED_TRACE("screw " + std::to_string(i));
        ASSERT_TRUE(sequence.Holdable());
        // No time passes between press and release, so the drive that follows cannot come from a
        // continued hold.
        Press();
        Release();
        EXPECT_TRUE(RunUntil([&] { return sequence.Current() == i + 1; }, 120)) << "the screw stopped on release";
        EXPECT_TRUE(screws[size_t(i)]->IsDone());
        for (const auto& playing : AudioPlayer::Instance()->listCurrentSound)
            EXPECT_NE(playing->NameClip(), "ting") << "the turning sound ends with the screw";
    }
    EXPECT_EQ(done, 1);
}

TEST_F(HoldSequenceTest, AScrewHoppingOntoItsPlaceIgnoresAHoldUntilItHasLanded) {
    engine::Transform* marks = Point("Marks", {0, -480});
    for (int i = 0; i < kScrews; ++i) {
        // The places lie at y 150 while the screws spawn at y -400, so a screw found near its
        // place must have moved there. Child i of marks belongs to screw i.
        pieces.places.emplace_back(Point("Place " + std::to_string(i), {-200.f + 400 * i, 150}));
        Point("Mark " + std::to_string(i), {0, 0}, marks);
    }
    pieces.markers = marks;
    sequence.Reset(pieces);
    sequence.Start();
    for (int i = 0; i < kScrews; ++i) {
        SCOPED_TRACE("screw " + std::to_string(i));
        // Holds for the second screw too: it starts its hop only when the first is done, so each
        // round begins with a screw in the air.
        EXPECT_FALSE(sequence.Holdable());
        Press();
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(HeadY(i), ScrewControl2::heigh) << "a hold drove a screw in the air";
        // Let go before the landing, so the drive below comes from a new press.
        Release();
        ASSERT_TRUE(RunUntil([&] { return sequence.Holdable(); }));
        EXPECT_TRUE(Near(screws[size_t(i)]->GetTransform()->Position(), pieces.places[size_t(i)]->Position()));
        EXPECT_FALSE(marks->GetChild(i)->GetGameObject()->ActiveSelf());
        if (i + 1 < kScrews) {
            // A mark disappears only for its own screw; the next one stays until that screw's
            // turn.
            EXPECT_TRUE(marks->GetChild(i + 1)->GetGameObject()->ActiveSelf());
        }
        Press();
        ASSERT_TRUE(RunUntil([&] { return sequence.Current() == i + 1; }));
        Release();
    }
    EXPECT_EQ(done, 1);
}

TEST_F(HoldSequenceTest, TheCheckNamesBothCountsOfWhatDisagrees) {
    engine::Transform* marks = Point("Marks", {0, 0});
    Point("Mark", {0, 0}, marks);
    struct Case {
        const char* name;
        int places;
        engine::Transform* markers;
        std::vector<std::string> messages;
    };
    // Each case breaks at most one count. The last has the full two places, so only the single
    // mark disagrees with the two screws.
    const std::vector<Case> cases = {
        {"driven where they stand", 0, nullptr, {}},
        {"a place short", 1, nullptr, {"SequenceTestHost: 2 screws but 1 place"}},
        {"a mark short", 2, marks, {"SequenceTestHost: 2 screws but 'Marks' has 1 child"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so that places added in one do not count in the next.
        HoldSequence::Pieces checked = pieces;
        for (int i = 0; i < c.places; ++i) checked.places.emplace_back(Point("Place", {0, 0}));
        checked.markers = c.markers;
        // Compares the whole list of messages, so the first case also requires that matching
        // pieces report nothing.
        EXPECT_EQ(Reported<HoldSequence>(checked), c.messages);
    }
}

}  // namespace
