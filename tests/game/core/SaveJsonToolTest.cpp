// The save record's JSON text: the pretty-printer, and reading text back into a record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/core/save/JsonTool.h"
#include "src/core/save/UserData.h"

namespace {

// One row of the pretty-printer's table. The loop below prints the label with a mismatch, because
// the rows share one EXPECT line and its number alone would not tell them apart.
struct Formatting {
    const char* what;
    std::string json;
    std::string expected;
};

// Outside strings the formatter adds a line break after an opening bracket or a comma and before a
// closing one, four spaces per level, and a space after a colon. An empty array is not special:
// its blank middle line still carries the eight spaces of level 2. Spaces in the input are added
// to, not replaced, so the last row has 4 + 1 = 5 spaces before "a".
TEST(SaveJsonTool, FormatJsonBreaksAndIndentsOutsideStringsOnly) {
    // The two escape rows belong together. After one backslash the quote is part of the string, so
    // the brace and comma behind it stay put; after two, the backslash itself is escaped, the
    // quote closes the string and the next comma breaks the line.
    const std::vector<Formatting> cases = {
        {"empty array at level 1", R"({"a":[]})", "{\n    \"a\": [\n        \n    ]\n}"},
        {"comma and colon inside a string", R"({"a":"x,y:z","b":1})", "{\n    \"a\": \"x,y:z\",\n    \"b\": 1\n}"},
        {"quote escaped by one backslash", R"({"a":"q\"{,"})", "{\n    \"a\": \"q\\\"{,\"\n}"},
        {"quote after two backslashes", R"({"a":"q\\","b":1})", "{\n    \"a\": \"q\\\\\",\n    \"b\": 1\n}"},
        {"white space kept", "{ \"a\" :1}", "{\n     \"a\" : 1\n}"},
    };
    for (const Formatting& c : cases) EXPECT_EQ(JsonTool::FormatJson(c.json), c.expected) << c.what;
}

// Puts something other than the default into each of the six levels, so a member lost on the way
// through the text shows up as a difference.
UserData Decorated() {
    UserData data;
    data.level0.isPlayed = true;
    data.level0.doorStyle = 2;
    data.level0.AddFlower(1, 4);
    data.level0.AddDecorLight(3, 0);
    data.level1.unlockedSlide = {2, 1};
    data.level2.fence1 = {1, 0, 2};
    data.level3.brickType[9] = 7;
    data.level4.AddSticker(5, {0.1f, -123.456f});
    // Values close to zero and close to the largest float, so fixed-point text with few decimals
    // would not bring them back equal.
    data.level4.AddSticker(5, {1e-7f, 3.4e38f});
    data.level5.doorWindowType = {2, 2, 1};
    return data;
}

TEST(SaveJsonTool, RecordsReadBackFromTheirOwnText) {
    const UserData data = Decorated();
    std::string error;
    std::optional<UserData> back = JsonTool::DeserializeObject<UserData>(JsonTool::SerializeObject(data), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, data);
    // An untouched record must survive too, with its empty lists. The error argument is left out
    // here, so callers may omit it.
    EXPECT_EQ(JsonTool::DeserializeObject<UserData>(JsonTool::SerializeObject(UserData{})), UserData{});
}

// Fractions are dropped, not rounded: 3.9 is read as 3. An exponent is fine for an integer member,
// so 1e1 gives 10, and an unknown member is skipped.
TEST(SaveJsonTool, ReadsAnyNumberMissingMembersAndFixesArrayLengths) {
    const std::string text = R"({
        "level0": {"doorStyle": 2.0, "windowStyle": 3.9, "flowers": [{"id": 1e1, "posOrder": 4}], "unknown": true},
        "level2": {"fence0": [1, 2], "fence1": [1, 2, 3, 4]},
        "level4": {"listStickers": [{"id": 1, "posX": 3, "posY": -2.5e2}]}
    })";
    std::string error;
    std::optional<UserData> read = JsonTool::DeserializeObject<UserData>(text, &error);
    ASSERT_TRUE(read) << error;
    // Starts from the defaults, so whatever the text leaves out, such as level1, must equal a
    // fresh record.
    UserData expected;
    expected.level0.doorStyle = 2;
    expected.level0.windowStyle = 3;
    expected.level0.flowers = {{10, 4}};
    expected.level2.fence0 = {1, 2, 0};  // padded
    expected.level2.fence1 = {1, 2, 3};  // cut
    expected.level4.listStickers = {{1, 3.f, -250.f}};
    EXPECT_EQ(*read, expected);
}

TEST(SaveJsonTool, RefusesTextThatDoesNotFitTheRecord) {
    const std::vector<std::string> texts = {
        "",
        "not json",
        R"({"level0": {"doorStyle": 1})",
        "[]",
        R"({"level0": 5})",
        R"({"level0": {"isPlayed": 1}})",
        R"({"level0": {"doorStyle": "2"}})",
        R"({"level0": {"doorStyle": 1e20}})",
        R"({"level0": {"flowers": {}}})",
        R"({"level0": {"flowers": [1]}})",
        R"({"level1": {"unlockedSlide": [null]}})",
        R"({"level4": {"listStickers": [{"posX": "1"}]}})",
        R"({"level2": {"fence0": [1, true, 3]}})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    // A refusal has to give both an empty result and a reason. The last text nests 100000 arrays,
    // so reading it must end in an error and not in an exhausted stack; the messages show 60
    // characters at most because of it.
    for (const std::string& text : texts) {
        std::string error;
        EXPECT_FALSE(JsonTool::DeserializeObject<UserData>(text, &error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty()) << text.substr(0, 60);
    }
}

}  // namespace
