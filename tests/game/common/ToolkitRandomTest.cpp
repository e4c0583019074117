// Weighted, excluding and non-repeating random picks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "src/common/RandomMaster.h"
#include "src/common/RandomNoRepeat.h"

namespace {

using Zav::Common::RandomMaster;
using Zav::Common::RandomNoRepeat;

class ToolkitRandomTest : public ::testing::Test {
protected:
    // The generator is shared state, so each test starts from the same seed. This keeps the random
    // tests repeatable and independent of the order they run in.
    void SetUp() override { engine::Random::InitState(7); }
};

TEST_F(ToolkitRandomTest, WeightedIndexIsTheShareHoldingTheDraw) {
    struct Case {
        std::vector<float> rates;
        float draw;
        int expected;
    };
    // The shares are added up until the sum is greater than the draw. With {50, 50} a draw of 50
    // is not below the first sum, so it gives 1. A zero share cannot be picked, as {10, 0, 90}
    // with 10 shows. A draw past the total returns the number of rates, so callers must be ready
    // for an index one past the end.
    const Case cases[] = {
        {{50, 50}, 0, 0},       {{50, 50}, 49.99f, 0},  {{50, 50}, 50, 1},  {{50, 50}, 99.99f, 1},
        {{50, 50}, 100, 2},     {{20, 30}, 60, 2},      {{0, 40}, 0, 1},    {{10, 0, 90}, 10, 2},
        {{}, 30, 0},            {{25, 25, 25, 25}, 75, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomMaster::RateIndex(c.rates, c.draw), c.expected) << "draw " << c.draw;
}

TEST_F(ToolkitRandomTest, WeightedIndexTakesWholeNumberRates) {
    const std::array<int, 3> rates{10, 20, 70};
    EXPECT_EQ(RandomMaster::RateIndex(rates, 29.5f), 1);
    EXPECT_EQ(RandomMaster::RateIndex(rates, 30), 2);
}

TEST_F(ToolkitRandomTest, PercentDrawReachesBothEnds) {
    EXPECT_EQ(RandomMaster::PercentOfStep(0), 0.f);
    EXPECT_EQ(RandomMaster::PercentOfStep(RandomMaster::kPercentSteps), 100.f);
    for (int i = 0; i < 1000; ++i) {
        float r = RandomMaster::RandomPercent();
        ASSERT_GE(r, 0.f);
        ASSERT_LE(r, 100.f);
    }
}

TEST_F(ToolkitRandomTest, EvenRatesSplitTheDrawsAboutInHalf) {
    // The third slot is for a draw of exactly 100, which falls past both shares and returns index
    // 2.
    int picks[3] = {};
    for (int i = 0; i < 4000; ++i) ++picks[RandomMaster::RandomRate({50.f, 50.f})];
    // The standard deviation for 4000 even draws is about 32, so a margin of 200 leaves plenty of
    // room for chance.
    EXPECT_NEAR(picks[0], 2000, 200);
    EXPECT_NEAR(picks[1], 2000, 200);
}

TEST_F(ToolkitRandomTest, RateIsAPercentage) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(RandomMaster::RandomRate(0.f));
        // Draws go up to 100 inclusive, so a rate above 100 is used to succeed on every draw.
        EXPECT_TRUE(RandomMaster::RandomRate(100.5f));
    }
}

TEST_F(ToolkitRandomTest, RangeExceptNeverGivesAnExcludedValue) {
    const std::vector<int> excepts{0, 2, 3};
    for (int i = 0; i < 200; ++i) {
        // The upper bound is not part of the range: the candidates are 0 to 4, and the exclusions
        // leave 1 and 4.
        int v = RandomMaster::RandomRangeExcept(0, 5, excepts);
        ASSERT_TRUE(v == 1 || v == 4) << v;
    }
    // Both candidates are excluded, so the lower bound comes back although it is in the list.
    // Callers cannot rely on the exclusion in this case.
    EXPECT_EQ(RandomMaster::RandomRangeExcept(3, 5, {3, 4}), 3) << "nothing left to draw: no endless loop";
}

TEST_F(ToolkitRandomTest, InListPicksAnElementOrTheDefault) {
    const std::vector<std::string> names{"A", "B", "C"};
    for (int i = 0; i < 50; ++i) {
        std::string picked = RandomMaster::RandomInList(names);
        EXPECT_NE(std::find(names.begin(), names.end(), picked), names.end());
    }
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<int>{}), 0);
    EXPECT_EQ(RandomMaster::RandomInList(std::vector<std::string>{}), "");
}

TEST_F(ToolkitRandomTest, NoRepeatGivesEachElementOncePerPass) {
    // The two 'A's count as separate elements, so each pass must give both. The draws are sorted
    // below because only their number is fixed, not their order.
    RandomNoRepeat<char> bag({'A', 'B', 'C', 'A'});
    for (int pass = 0; pass < 3; ++pass) {
        std::string drawn;
        for (int i = 0; i < 4; ++i) drawn += bag.Random();
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, "AABC") << "pass " << pass;
        EXPECT_TRUE(bag.ListTemp().empty());
    }
    bag.Random();
    // Three full passes have emptied the working list. This draw refills it with four elements and
    // takes one, leaving three.
    EXPECT_EQ(bag.ListTemp().size() + 1, bag.listRandom.size()) << "a fifth draw starts a new pass";
}

TEST_F(ToolkitRandomTest, NoRepeatRemovesTheFirstEqualElement) {
    RandomNoRepeat<int> bag({1});
    // Several seeds are tried so that the draw can land on different positions of the list.
    for (uint32_t seed = 0; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        bag.SetListTemp({7, 8, 7});
        int drawn = bag.Random();
        // Drawing either 7 removes the one in front, which leaves {8, 7} even if the last one was
        // hit. Drawing 8 leaves {7, 7}.
        const std::vector<int> left = drawn == 7 ? std::vector<int>{8, 7} : std::vector<int>{7, 7};
        EXPECT_EQ(bag.ListTemp(), left) << "seed " << seed;
    }
}

TEST_F(ToolkitRandomTest, NoRepeatOverAnEmptySourceGivesTheDefault) {
    RandomNoRepeat<int> bag({});
    // Refilling from an empty source still leaves nothing to draw, so the call must return the
    // type's default value instead of indexing the list.
    EXPECT_EQ(bag.Random(), 0);
}

}  // namespace
