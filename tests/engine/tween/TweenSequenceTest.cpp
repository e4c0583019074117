/*
 * Checks how a sequence lays tweens, gaps, callbacks and other sequences on one time line and then
 * drives them. The tests build sequences over four floats of the fixture, advance the manager by
 * hand and compare the floats, or the log of callback names, with values worked out from the time
 * line. Order matters: items must go in before the first advance, and a tween once inside no
 * longer answers to its own handle or target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class TweenSequenceTest : public TweenTest {
protected:
    // A linear tween of one of the slots from 0 to 1.
    Tween Part(int i, float duration) {
        // With a linear ease a slot holds the share of its tween's time gone by: 0.25 s into a 1 s
        // part reads 0.25.
        return tweens.To([this, i] { return parts[i]; }, [this, i](float v) { parts[i] = v; }, 1.f, duration)
            .SetEase(Ease::Linear);
    }

    float parts[4] = {0, 0, 0, 0};
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnOneTimeLine) {
    Sequence s = tweens.CreateSequence();
    s.Append(Part(0, 1));                  // 0 .. 1
    s.Join(Part(1, 0.5f));                 // 0 .. 0.5
    s.AppendInterval(0.5f);                // 1 .. 1.5 empty
    s.Append(Part(2, 1).SetDelay(0.25f));  // 1.75 .. 2.75
    s.Insert(0.25f, Part(3, 0.25f));       // 0.25 .. 0.5
    // Neither insert reaches past the end of the time line, so the appended callback lands at 2.75
    // s, where the third part ends.
    s.InsertCallback(1.5f, Note("mid")).AppendCallback(Note("end"));
    EXPECT_EQ(s.Duration(), 2.75f);
    struct Expect {
        float at;
        float a, b, c, d;
    };
    const Expect points[] = {
        {0.25f, 0.25f, 0.5f, 0, 0},
        {0.375f, 0.375f, 0.75f, 0, 0.5f},
        {1.5f, 1, 1, 0, 1},
        {2.25f, 1, 1, 0.5f, 1},
    };
    float now = 0;
    for (const Expect& p : points) {
        SCOPED_TRACE(p.at);
        // Run takes a span, not a point in time, hence the difference. At 2.25 s the third part is
        // 2.25 - 1.75 = 0.5 s into its 1 s.
        Run(p.at - now);
        now = p.at;
        EXPECT_NEAR(parts[0], p.a, 1e-4);
        EXPECT_NEAR(parts[1], p.b, 1e-4);
        EXPECT_NEAR(parts[2], p.c, 1e-4);
        EXPECT_NEAR(parts[3], p.d, 1e-4);
    }
    EXPECT_THAT(log, ElementsAre("mid"));
    Run(1);
    EXPECT_THAT(log, ElementsAre("mid", "end"));
    EXPECT_EQ(parts[2], 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, PrependIntervalShiftsEverything) {
    Sequence s = tweens.CreateSequence();
    // The part already placed at 0 .. 1 moves to 0.5 .. 1.5, so 0.75 s falls 0.25 s into it.
    s.Append(Part(0, 1)).PrependInterval(0.5f);
    EXPECT_EQ(s.Duration(), 1.5f);
    Run(0.75f);
    EXPECT_NEAR(parts[0], 0.25f, 1e-5);
}

TEST_F(TweenSequenceTest, TheSequenceEaseRemapsItsTime) {
    Sequence s = tweens.CreateSequence();
    s.Append(Part(0, 1));
    s.SetEase(Ease::InQuad);
    // InQuad turns 0.5 into 0.5 * 0.5 = 0.25, which the linear part shows unchanged.
    Run(0.5f);
    EXPECT_NEAR(parts[0], 0.25f, 1e-5);
}

TEST_F(TweenSequenceTest, LoopsReplayOrMirrorTheWholeTimeLine) {
    Sequence restart = tweens.CreateSequence();
    restart.AppendCallback(Note("begin")).Append(Part(0, 1)).SetLoops(2);
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Part(1, 0.5f)).Append(Part(2, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // One loop of either sequence lasts 1 s, so 1.5 s is halfway through the second. The mirrored
    // line is back at its 0.5 s mark: first part done, second at its start.
    Run(1.5f);
    EXPECT_NEAR(parts[0], 0.5f, 1e-4);
    EXPECT_NEAR(parts[1], 1, 1e-4);
    EXPECT_NEAR(parts[2], 0, 1e-4);
    EXPECT_THAT(log, ElementsAre("begin", "begin"));
    Run(1);
    EXPECT_EQ(parts[0], 1);
    EXPECT_EQ(parts[1], 0);
}

TEST_F(TweenSequenceTest, NestedCallbacksComeBeforeTheSequencesOwn) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(Part(0, 0.5f).OnComplete(Note("part complete")));
    inner.OnComplete(Note("inner complete"));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).OnUpdate(Note("outer update")).OnComplete(Note("outer complete"));
    Run(0.75f);
    EXPECT_NEAR(parts[0], 0.5f, 1e-4);
    log.clear();
    // One big step crosses the end, so the outer update is logged once; Run would log one for each
    // 1/64 s step on the way.
    tweens.Advance(UpdateType::Normal, 1, 1);
    EXPECT_THAT(log, ElementsAre("part complete", "inner complete", "outer update", "outer complete"));
}

TEST_F(TweenSequenceTest, NestedTweensCannotBeControlledAlone) {
    Object owner;
    Tween nested = Part(0, 1).SetTarget(&owner);
    Sequence s = tweens.CreateSequence();
    s.Append(nested);
    // This kill has no effect on a nested tween: the slot still reaches 1 below.
    nested.Kill();
    EXPECT_EQ(tweens.Kill(&owner), 0);
    Run(1);
    EXPECT_EQ(parts[0], 1);
    // A sequence given the target itself does match.
    Sequence targeted = tweens.CreateSequence();
    targeted.Append(Part(1, 1)).SetTarget(&owner);
    EXPECT_EQ(tweens.Kill(&owner), 1);
    EXPECT_FALSE(targeted.IsActive());
}

TEST_F(TweenSequenceTest, ASequenceCannotChangeAfterItsFirstAdvance) {
    Sequence s = tweens.CreateSequence();
    s.Append(Part(0, 1));
    Run(kStep);
    Tween late = Part(1, 1);
    s.Append(late);
    EXPECT_EQ(s.Duration(), 1);
    EXPECT_TRUE(late.IsActive());
    Run(0.5f);
    // The refused tween runs on its own. Had it been appended it would start at 1 s and still read
    // 0 here.
    EXPECT_GT(parts[1], 0);
}

// Tweens that finish around a sequence leave the update list, moving the sequence and its nested
// tweens along it; the sequence still drives them, and killing it stops them with it.
TEST_F(TweenSequenceTest, ASequenceDrivesItsTweensWhateverFinishesAroundIt) {
    float first = 0, last = 0;
    tweens.To([&] { return first; }, [&](float v) { first = v; }, 1.f, kStep);
    Sequence s = tweens.CreateSequence();
    s.Append(Part(0, 0.5f)).Append(Part(1, 0.5f));
    tweens.To([&] { return last; }, [&](float v) { last = v; }, 1.f, 0.25f);
    Run(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "nested tweens do not count";
    EXPECT_NEAR(parts[0], 0.5f, 1e-5);
    Run(0.5f);
    EXPECT_EQ(parts[0], 1);
    EXPECT_NEAR(parts[1], 0.5f, 1e-5);
    s.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Run(0.5f);
    EXPECT_NEAR(parts[1], 0.5f, 1e-5) << "killing the sequence stops its tweens";
}

}  // namespace
}  // namespace engine::test
