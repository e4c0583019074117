/*
 * Checks that a gradient evaluates colour and alpha from two separate key lists, each sorted by
 * time, interpolated and held at its ends. An empty list falls back to white or to full opacity.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(MathGradientTest, ColourAndAlphaFollowTheirOwnKeys) {
    // Keys given out of order; red to blue over 0.2..0.6, alpha 1 to 0 over 0.5..1.
    Gradient g({{{0, 0, 1, 1}, 0.6f}, {{1, 0, 0, 1}, 0.2f}}, {{0, 1}, {1, 0.5f}});
    struct Case {
        float t;
        Color expected;
        const char* what;
    };
    // The two tracks overlap without sharing times: at 0.6 the colour has reached blue, while
    // alpha is a fifth of the way from 0.5 to 1, hence 0.8.
    const Case cases[] = {
        {0, {1, 0, 0, 1}, "before the first keys"},
        {0.4f, {0.5f, 0, 0.5f, 1}, "halfway in colour, before the alpha keys"},
        {0.6f, {0, 0, 1, 0.8f}, "at the last colour key"},
        {0.75f, {0, 0, 1, 0.5f}, "halfway in alpha"},
        {1.5f, {0, 0, 1, 0}, "after the last keys"},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.what);
}

TEST(MathGradientTest, MissingKeysMeanWhiteAndOpaque) {
    ExpectColor(Gradient().Evaluate(0.3f), Color::White(), "no keys");
    // Each single key sits away from 0.9, so its value must hold over the whole range.
    ExpectColor(Gradient({{{0.2f, 0.4f, 0.6f, 1}, 0}}, {}).Evaluate(0.9f), {0.2f, 0.4f, 0.6f, 1}, "colour only");
    ExpectColor(Gradient({}, {{0.25f, 0}}).Evaluate(0.9f), {1, 1, 1, 0.25f}, "alpha only");
}

}  // namespace
}  // namespace engine
