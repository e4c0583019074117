/*
 * Reads JSON text into plain structs and checks the values, the faults and the queued object
 * references that come out. A struct's Reflect names its fields to the reader, which fills those
 * found in the JSON and leaves the rest alone. A bad value raises no exception but becomes a
 * fault, gathered by the FaultCollector in scope, and the field keeps what it had. Unknown keys
 * are reported in a separate step, which has to come after Reflect.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/resource/FaultSink.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// JSON gives enums as numbers: 2 is Fast, and the name "Fast" is refused.
enum class Mode { Off, Slow, Fast };

// Nested in Record to show that faults carry the whole path, such as Comp.inner.points[1].
struct Inner {
    std::vector<glm::vec2> points;
    Mode mode = Mode::Off;
    void Reflect(Reflector& r) {
        r.Field("points", points);
        r.Field("mode", mode);
    }
};

// One field of each kind the reader knows, with recognisable defaults.
struct Record {
    bool flag = false;
    // The numbers start at minus one, so a value that was never written can be told from a zero
    // that was read.
    int count = -1;
    float speed = -1;
    std::string title = "default";
    glm::vec2 size{-1};
    glm::vec3 position{-1};
    glm::vec4 box{-1};
    Color color = Color::Black();
    Inner inner;
    Ref<GameObject> target;

    void Reflect(Reflector& r) {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("title", title);
        r.Field("size", size);
        r.Field("position", position);
        r.Field("box", box);
        r.Field("color", color);
        r.Field("inner", inner);
        r.Field("target", target);
    }
};

// Reads text into a fresh record; faults are collected, references queued.
struct ReadResult {
    Record record;
    std::vector<AssetFault> faults;
    std::vector<PendingReference> references;
};

ReadResult Read(const std::string& text, bool withQueue = true) {
    ReadResult result;
    // The reader is not handed the collector, so it has to be alive before reading starts to
    // receive the faults.
    FaultCollector collector;
    nlohmann::json json = nlohmann::json::parse(text);
    // The braces say where a fault belongs, by file and object path, and "Comp" starts each field
    // name, as in Comp.count. Without a queue, a reference in the JSON becomes a fault.
    JsonReader reader(json, {"file.json", "Root/Thing", {}, {}}, "Comp", withQueue ? &result.references : nullptr);
    result.record.Reflect(reader);
    // A key counts as unknown if no Field call asked for it, which is only settled after Reflect
    // has run.
    reader.ReportUnknownKeys();
    result.faults = collector.Take();
    return result;
}

TEST(ReflectJsonReaderTest, ReadsEveryKindOfValue) {
    ReadResult r = Read(R"({"flag": true, "count": 3, "speed": 2.5, "title": "Hi", "size": [1, 2],
        "position": [1, 2], "box": [1, 2, 3, 4], "color": "#ff8000",
        "inner": {"points": [[1, 2], [3, 4]], "mode": 2}, "target": "A/B"})");
    EXPECT_THAT(r.faults, IsEmpty());
    EXPECT_TRUE(r.record.flag);
    EXPECT_EQ(r.record.count, 3);
    EXPECT_FLOAT_EQ(r.record.speed, 2.5f);
    EXPECT_EQ(r.record.title, "Hi");
    EXPECT_EQ(r.record.size, glm::vec2(1, 2));
    EXPECT_EQ(r.record.position, glm::vec3(1, 2, -1)) << "a left-out z keeps its value";
    EXPECT_EQ(r.record.box, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(r.record.color, Color::Hex(0xff8000));
    EXPECT_THAT(r.record.inner.points, ElementsAre(glm::vec2(1, 2), glm::vec2(3, 4)));
    EXPECT_EQ(r.record.inner.mode, Mode::Fast);
    // The reader does not look up the target: it queues the path with the place it came from, to
    // be resolved later.
    ASSERT_EQ(r.references.size(), 1u);
    EXPECT_EQ(r.references[0].path, "A/B");
    EXPECT_EQ(r.references[0].site.field, "Comp.target");
}

TEST(ReflectJsonReaderTest, ColoursComeAsHexOrChannelArrays) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Six digits give an opaque colour and eight add alpha at the end: #10203040 has alpha 0x40,
    // 64 / 255, about 0.25. Letter case does not matter, and three channels in an array mean alpha
    // 1.
    const Case cases[] = {
        {R"("#102030")", Color::Hex(0x102030)},
        {R"("#10203040")", Color::Hex(0x102030, 0x40 / 255.f)},
        {R"("#FFffFF")", Color::White()},
        {R"([0.5, 0.25, 1])", {0.5f, 0.25f, 1, 1}},
        {R"([0.5, 0.25, 1, 0.5])", {0.5f, 0.25f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        ReadResult r = Read(std::string(R"({"color": )") + c.json + "}");
        EXPECT_THAT(r.faults, IsEmpty()) << c.json;
        EXPECT_EQ(r.record.color, c.expected) << c.json;
    }
}

TEST(ReflectJsonReaderTest, MissingFieldsKeepTheirDefaults) {
    ReadResult r = Read("{}");
    EXPECT_THAT(r.faults, IsEmpty());
    EXPECT_EQ(r.record.count, -1);
    EXPECT_EQ(r.record.title, "default");
    EXPECT_EQ(r.record.color, Color::Black());
    EXPECT_THAT(r.references, IsEmpty());
}

TEST(ReflectJsonReaderTest, WrongValuesAreFaultsNamingTheFieldAndLeaveItAlone) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // Some picks need a second look: 10000000000 is past the largest 32-bit int, 2147483647;
    // #12345 has five digits, neither six nor eight; [3] is the second point, hence points[1];
    // speed exists in Record but not in Inner, so it is unknown there.
    const Case cases[] = {
        {R"({"flag": 1})", "Comp.flag", "expected true or false"},
        {R"({"count": 1.5})", "Comp.count", "expected a whole number"},
        {R"({"count": 10000000000})", "Comp.count", "out of range"},
        {R"({"speed": "fast"})", "Comp.speed", "expected a number"},
        {R"({"title": 7})", "Comp.title", "expected a string"},
        {R"({"size": [1]})", "Comp.size", "2 to 2 numbers"},
        {R"({"position": [1, 2, 3, 4]})", "Comp.position", "2 to 3 numbers"},
        {R"({"box": [1, "2"]})", "Comp.box", "2 to 4 numbers"},
        {R"({"color": "#12345"})", "Comp.color", "expected a colour"},
        {R"({"color": "red"})", "Comp.color", "expected a colour"},
        {R"({"color": [1, 1]})", "Comp.color", "expected a colour"},
        {R"({"inner": []})", "Comp.inner", "expected an object"},
        {R"({"inner": {"points": {}}})", "Comp.inner.points", "expected an array"},
        {R"({"inner": {"points": [[1, 2], [3]]}})", "Comp.inner.points[1]", "2 to 2 numbers"},
        {R"({"inner": {"mode": "Fast"}})", "Comp.inner.mode", "expected a whole number"},
        {R"({"inner": {"speed": 1}})", "Comp.inner.speed", "unknown field"},
        {R"({"target": 5})", "Comp.target", "expected an object path"},
        {R"({"extra": 5})", "Comp.extra", "unknown field"},
    };
    for (const Case& c : cases) {
        ReadResult r = Read(c.json);
        // One wrong value gives one fault; the key is not reported a second time as unknown.
        ASSERT_EQ(r.faults.size(), 1u) << c.json;
        const AssetFault& fault = r.faults[0];
        EXPECT_EQ(fault.file, "file.json") << c.json;
        EXPECT_EQ(fault.objectPath, "Root/Thing") << c.json;
        EXPECT_EQ(fault.field, c.field) << c.json;
        EXPECT_THAT(fault.message, HasSubstr(c.message)) << c.json;
        Record defaults;
        EXPECT_EQ(r.record.count, defaults.count) << c.json;
        EXPECT_EQ(r.record.color, defaults.color) << c.json;
        EXPECT_EQ(r.record.size, defaults.size) << c.json;
        EXPECT_THAT(r.references, IsEmpty()) << c.json;
    }
}

TEST(ReflectJsonReaderTest, ReservedKeysAreLeftToTheCaller) {
    // A component's "type" names the component, even when the component has a field of that name.
    FaultCollector collector;
    nlohmann::json json = nlohmann::json::parse(R"({"title": "Image", "count": 2})");
    Record record;
    // The reserved title is neither read nor reported, though Record has such a field. The null
    // queue causes no fault because the JSON holds no reference.
    JsonReader reader(json, {"file.json", "Root", {}, {}}, "Comp", nullptr, {"title"});
    record.Reflect(reader);
    reader.ReportUnknownKeys();
    EXPECT_EQ(record.title, "default");
    EXPECT_EQ(record.count, 2);
    EXPECT_THAT(collector.Faults(), IsEmpty());
}

TEST(ReflectJsonReaderTest, ObjectReferencesNeedAPlaceToResolve) {
    ReadResult r = Read(R"({"target": "A"})", /*withQueue=*/false);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].field, "Comp.target");
    EXPECT_THAT(r.faults[0].message, HasSubstr("only possible in templates and scenes"));
}

TEST(ReflectJsonReaderTest, ParseErrorsNameTheFile) {
    FaultCollector collector;
    nlohmann::json out;
    EXPECT_TRUE(ParseJson("// a comment\n{\"a\": 1 /* and another */}", "ok.json", out));
    EXPECT_EQ(out["a"], 1);
    EXPECT_FALSE(ParseJson("{\"a\": }", "broken.json", out));
    // A single fault shows that the text with comments added none before the broken one did.
    ASSERT_EQ(collector.Faults().size(), 1u);
    EXPECT_EQ(collector.Faults()[0].file, "broken.json");
    EXPECT_THAT(collector.Faults()[0].message, HasSubstr("does not parse"));
}

}  // namespace
}  // namespace engine
