/*
 * Checks that RevealText lays the new text over the old one by fraction without cutting a markup
 * tag, and that VisibleLength leaves tags out of its count.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/TextReveal.h"

namespace engine {
namespace {

TEST(TweenTextRevealTest, ShowsThePrefixOfTheEndTextWithTagsClosed) {
    struct Case {
        const char* end;
        const char* old;
        float fraction;
        const char* expected;
    };
    // Half of "ab" over "uvwxyz" gives "avwx": one new character, then old ones from index 1, four
    // long as halfway between 6 and 2.
    const Case cases[] = {
        {"hello", "", 0, ""},
        {"hello", "", 0.5f, "he"},    // 2.5 rounds half to even
        {"hello", "", 0.7f, "hell"},  // 3.5 rounds half to even
        {"hello", "", 1, "hello"},
        {"a<b>bold</b>c", "", 0.5f, "a<b>bo</b>"},
        {"<color=red>ab</color>", "", 0.5f, "<color=red>a</color>"},
        {"abcd", "wxyz", 0.5f, "abyz"},
        {"ab", "uvwxyz", 0.5f, "avwx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.end << " at " << c.fraction);
        std::string out;
        RevealText(c.end, c.old, c.fraction, out);
        EXPECT_EQ(out, c.expected);
    }
    EXPECT_EQ(VisibleLength("a<b>bold</b>c"), 6);
}

}  // namespace
}  // namespace engine
