/*
 * Checks the angle in degrees from one 2D vector to another, positive when counter-clockwise and
 * independent of the vectors' lengths. Degenerate input, where the product of the lengths is tiny,
 * must give exactly zero.
 */
#include <gtest/gtest.h>

#include "engine/math/SignedAngle.h"

namespace engine {
namespace {

TEST(MathSignedAngleTest, CounterClockwiseIsPositiveInEveryQuadrant) {
    struct Case {
        glm::vec2 from, to;
        float degrees;
        const char* what;
    };
    // Results take the shorter way round: from (1, 0) to (-1, -1) is 225 degrees
    // counter-clockwise, so -135 is expected. An exact half turn is the tie and comes out as +180.
    const Case cases[] = {
        {{1, 0}, {1, 0}, 0, "same direction"},
        {{1, 0}, {3, 0}, 0, "same direction, other length"},
        {{1, 0}, {1, 1}, 45, "first quadrant"},
        {{1, 0}, {0, 2}, 90, "quarter turn up"},
        {{1, 0}, {-1, 1}, 135, "second quadrant"},
        {{1, 0}, {-1, -1}, -135, "third quadrant, shorter the other way"},
        {{1, 0}, {0, -1}, -90, "quarter turn down"},
        {{1, 0}, {1, -1}, -45, "fourth quadrant"},
        {{0, 1}, {-1, 0}, 90, "from straight up, a quarter turn left"},
        {{-1, -1}, {1, -1}, 90, "from the third quadrant into the fourth"},
        {{0.5f, 0.5f}, {-0.5f, 0.5f}, 90, "short vectors"},
        {{1, 0}, {-1, 0}, 180, "half turn counts as positive"},
        {{0, -2}, {0, 5}, 180, "half turn, vertical"},
    };
    for (const Case& c : cases) EXPECT_NEAR(SignedAngle(c.from, c.to), c.degrees, 1e-4f) << c.what;
}

TEST(MathSignedAngleTest, SwappingTheVectorsFlipsTheSign) {
    // None of these vectors is opposite to (1, 0.25). A half turn is +180 in both directions, so
    // it would break the sign flip checked here.
    for (glm::vec2 to : {glm::vec2(2, 1), glm::vec2(-1, 3), glm::vec2(-2, -1.5f), glm::vec2(0.3f, -4)})
        EXPECT_NEAR(SignedAngle({1, 0.25f}, to), -SignedAngle(to, {1, 0.25f}), 1e-4f);
}

TEST(MathSignedAngleTest, AZeroVectorGivesNoAngle) {
    struct Case {
        glm::vec2 from, to;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, "from nothing"},
        {{-1, 2}, {0, 0}, "to nothing"},
        {{0, 0}, {0, 0}, "both nothing"},
        {{1e-9f, 0}, {0, 1e-9f}, "lengths whose product is below the threshold"},
    };
    // The product here is 1e-18 in the last case, while the pair below has 1e-14 and still gives
    // its 90 degrees.
    for (const Case& c : cases) EXPECT_EQ(SignedAngle(c.from, c.to), 0.f) << c.what;
    // Just above the threshold the direction still counts.
    EXPECT_NEAR(SignedAngle({1e-7f, 0}, {0, 1e-7f}), 90, 1e-3f);
}

}  // namespace
}  // namespace engine
