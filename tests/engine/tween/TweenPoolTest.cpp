#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using test::TweenTest;

// Callbacks, ids, spilled accessors and sequence items take a block of their own, handed only to the
// tweens that use one and reused once they are freed: plain tweens leave the pool's size as it is.
TEST_F(TweenTest, OnlyTweensThatUseSideDataTakeABlockAndFreedBlocksServeTheNext) {
    tweens.SetCapacity(600, 0);
    const size_t empty = tweens.PoolBytes();
    std::vector<float> values(500, 0.f);
    for (float& v : values) {
        float* p = &v;
        tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, 1.f);
    }
    EXPECT_EQ(tweens.PoolBytes(), empty) << "plain tweens take no side blocks";

    ValueTo(1, 0.25f).OnComplete(Note("first"));
    const size_t withOne = tweens.PoolBytes();
    EXPECT_GT(withOne, empty);
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});

    // The freed tween's block serves the next one, which fires its own callback, not the old one's.
    log.clear();
    ValueTo(2, 0.25f).OnStart(Note("second start"));
    EXPECT_EQ(tweens.PoolBytes(), withOne);
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"second start"});
    EXPECT_FLOAT_EQ(value, 2);
}

// A getter or setter too big to keep in place spills into a block; the value still arrives.
TEST_F(TweenTest, AccessorsTooBigToKeepInPlaceSpillIntoABlockAndStillWork) {
    std::string big(64, 'x');
    float target = 0;
    Tween spilled = tweens.To([big, &target] { return target; }, [big, &target](float v) { target = v; }, 3.f, 0.5f);
    ASSERT_TRUE(spilled.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(target, 3);
    tweens.To([big, &target] { return target; }, [big, &target](float v) { target = v; }, 5.f, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(target, 5) << "a reused spill block calls the new accessor";
}

// A freed tween's slot and side block serve the next tween at once: none of the settings, the id, the
// target or the callbacks the last one had may reach it.
TEST_F(TweenTest, ASlotAndSideBlockServingAgainKeepNothingOfTheLastTweensSettings) {
    Object owner;
    Tween first = ValueTo(5, 1).SetDelay(0.5f).SetTimeScale(2).SetEase(Ease::OutBack, 3).SetId(7).SetTarget(&owner);
    first.OnComplete(Note("first complete")).OnKill(Note("first kill"));
    Run(kStep);
    first.Kill();
    EXPECT_THAT(log, ElementsAre("first kill"));
    log.clear();

    Tween next = ValueTo(1, 0.25f).SetEase(Ease::OutBack).OnComplete(Note("next complete"));
    Run(0.125f);
    // No delay, a time scale of 1 and the default overshoot: half way in time after 0.125 s.
    EXPECT_FLOAT_EQ(value, easing::Evaluate(Ease::OutBack, 0.5f));
    EXPECT_EQ(tweens.KillById(7), 0);
    EXPECT_EQ(tweens.Kill(&owner), 0);
    EXPECT_TRUE(next.IsActive());
    Run(0.125f);
    EXPECT_EQ(value, 1);
    EXPECT_THAT(log, ElementsAre("next complete"));
}

// Tweens made by a callback while the update list is walked join its end; the list grows in chunks
// that never move, so the records the pass and the callback's caller hold stay good.
TEST_F(TweenTest, ManyTweensMadeInACallbackDuringAPassRunFromTheNext) {
    std::vector<float> made(3000, 0.f);
    float after = 0;
    ValueTo(1, kStep).OnComplete([&] {
        for (float& v : made) {
            float* p = &v;
            tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 2.f, 2 * kStep).SetEase(Ease::Linear);
        }
    });
    tweens.To([&] { return after; }, [&](float x) { after = x; }, 1.f, 4 * kStep).SetEase(Ease::Linear);
    Run(kStep);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(after, 0.25f) << "the tween after the one whose callback made them still steps in that pass";
    EXPECT_EQ(made.front(), 0) << "made in the pass, they wait for the next";
    Run(kStep);
    EXPECT_EQ(made.front(), 1);
    EXPECT_EQ(made.back(), 1);
    Run(kStep);
    EXPECT_EQ(made.back(), 2);
    EXPECT_EQ(after, 0.75f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

}  // namespace
}  // namespace engine
