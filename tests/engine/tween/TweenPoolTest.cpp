#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine
