// The MS-NRBF writer and reader of the save file: round trips, the layout .NET writes, and refusal of
// every kind of damaged stream.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/core/nrbf/NrbfFormat.h"
#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "tests/game/core/NrbfTestStream.h"

namespace {

using nrbf::ClassObject;
using nrbf::StringArray;
using nrbftest::Bytes;

// Wraps one value in a save-like object. An empty vector and nullopt are different values here:
// the first is an array of length 0, the second a member that is null.
ClassObject OneMember(StringArray value) { return {"Lib, Version=1.0.0.0", "LocalData", {{"data", std::move(value)}}}; }

// Writer and reader are checked against each other, so a mistake made the same way in both would
// pass here. The layout test below compares with bytes built by the test helper instead.
TEST(SaveNrbfStream, WrittenObjectsReadBackUnchanged) {
    // Two 7-bit groups reach 16383, so 20000 needs the third.
    const std::string longText(20000, 'x');  // a length needing three 7-bit bytes
    const std::vector<ClassObject> objects = {
        OneMember(std::vector<std::optional<std::string>>{""}),
        OneMember(std::vector<std::optional<std::string>>{"{\n    \"a\": \"h\xc3\xa9 \xf0\x9f\x8f\xa0\"\n}"}),
        OneMember(std::vector<std::optional<std::string>>{longText, "b"}),
        OneMember(std::vector<std::optional<std::string>>{}),
        OneMember(std::nullopt),
        // Null runs of every record length: one, a few, more than a byte counts.
        OneMember(std::vector<std::optional<std::string>>{std::nullopt, "a", std::nullopt, std::nullopt, "b"}),
        OneMember(std::vector<std::optional<std::string>>(300)),
        {"L", "Two", {{"first", std::vector<std::optional<std::string>>{"1"}}, {"second", std::nullopt},
                      {"third", std::vector<std::optional<std::string>>{"3", std::nullopt}}}},
    };
    for (size_t i = 0; i < objects.size(); ++i) {
        nrbf::ReadResult read = nrbf::ReadStream(nrbf::WriteStream(objects[i]));
        // Stops the test here on failure, since the next line dereferences the object.
        ASSERT_TRUE(read.object) << i << ": " << read.error;
        EXPECT_EQ(*read.object, objects[i]) << i;
    }
}

TEST(SaveNrbfStream, WritesTheLayoutDotNetWrites) {
    // The accented letter takes two bytes in UTF-8, so the length in front of this text must be 6,
    // the bytes, and not 5, the letters.
    ClassObject object = OneMember(std::vector<std::optional<std::string>>{"h\xc3\xa9llo"});
    // The helper's stream carries this library name, and the comparison is byte for byte, so the
    // name from OneMember has to be replaced first.
    object.libraryName = "Tests, Version=0.0.0.0";
    EXPECT_EQ(nrbf::WriteStream(object), Bytes::LocalData("h\xc3\xa9llo"));
}

TEST(SaveNrbfStream, ReadsSharedStringsForwardReferencesAndStopsAtTheMessageEnd) {
    // Element 1 repeats element 0 by reference; element 2 refers to a string written after the array.
    std::string stream = Bytes().Header().Library().Class().Ref(3).Array(3, 3).Str(4, "a").Ref(4).Ref(5).Str(5, "z")
                             .End().Raw("old bytes of a longer save");
    // Ref(5) comes before the string with id 5, so the reader can't settle that element when it
    // meets it. It has to keep the reference open until later records are read, and must not go on
    // into the raw text behind the end record.
    nrbf::ReadResult read = nrbf::ReadStream(stream);
    ASSERT_TRUE(read.object) << read.error;
    EXPECT_EQ(read.object->FindMember("data")->value,
              (StringArray{std::vector<std::optional<std::string>>{"a", "a", "z"}}));
    EXPECT_EQ(read.object->libraryName, "Tests, Version=0.0.0.0");
}

// Tries each prefix from 0 bytes up to one byte less than the whole. The last of these lacks
// nothing but the final byte, so the data alone is not enough: the reader insists on the end
// record.
TEST(SaveNrbfStream, RefusesEveryStreamCutShort) {
    const std::string whole = Bytes::LocalData("text");
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        nrbf::ReadResult read = nrbf::ReadStream(whole.substr(0, cut));
        EXPECT_FALSE(read.object) << cut;
        EXPECT_FALSE(read.error.empty()) << cut;
    }
}

// A damaged stream with the label that names it when the reader accepts it.
struct Damage {
    const char* what;
    std::string bytes;
};

TEST(SaveNrbfStream, RefusesMalformedStreams) {
    // A good beginning that most rows copy and continue, so that the refusal comes from the damage
    // in the row and not from a bad header.
    const Bytes start = Bytes().Header().Library();
    // Several rows would be complete streams but for one detail. The empty null run is followed by
    // two strings that fill the array of two, so the run of 0 itself must be refused. The five
    // length bytes ff ff ff ff 07 spell 2147483647, the largest 32-bit int. The last row is a good
    // save with padding behind its end, which is ignored in a shorter stream, so the total size is
    // what must stop it.
    const std::vector<Damage> damaged = {
        {"starts with a class", Bytes().Class().Ref(3).Array(3, 1).Str(4, "t").End()},
        {"version 2.0", Bytes().Header(1, 2).Library().Class().Ref(3).Array(3, 1).Str(4, "t").End()},
        {"unknown record type", Bytes(start).Byte(0x2a).End()},
        {"binary array record", Bytes(start).Class().Ref(3).Byte(7).Int32(3).End()},
        {"string member", Bytes(start).Class(1, "LocalData", 2, 1).Str(3, "t").End()},
        {"undeclared library", Bytes(start).Class(1, "LocalData", 9).Ref(3).Array(3, 1).Str(4, "t").End()},
        {"string longer than the limit", Bytes(start).Class().Ref(3).Array(3, 1).Byte(6).Int32(4)
                                             .Byte(0xff).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x07).End()},
        {"string longer than the stream", Bytes(start).Class().Ref(3).Array(3, 1).Byte(6).Int32(4).Byte(100).Raw("ab")},
        {"length of five bytes with a sixth to follow",
         Bytes(start).Class().Ref(3).Array(3, 1).Byte(6).Int32(4).Raw(std::string(5, '\x80')).End()},
        {"array longer than the limit", Bytes(start).Class().Ref(3).Array(3, nrbf::kMaxArrayLength + 1).End()},
        {"negative array length", Bytes(start).Class().Ref(3).Array(3, -1).End()},
        {"huge member count", Bytes(start).Byte(5).Int32(1).String("LocalData").Int32(1 << 30).End()},
        {"reference to a missing object", Bytes(start).Class().Ref(7).Array(3, 1).Str(4, "t").End()},
        {"element refers to a missing string", Bytes(start).Class().Ref(3).Array(3, 1).Ref(8).End()},
        {"member refers to its own class", Bytes(start).Class().Ref(1).End()},
        {"array holds itself", Bytes(start).Class().Ref(3).Array(3, 1).Ref(3).End()},
        {"array refers to the class", Bytes(start).Class().Ref(3).Array(3, 1).Ref(1).End()},
        {"object id used twice", Bytes(start).Class().Ref(3).Array(3, 1).Str(3, "t").End()},
        {"object id 0", Bytes(start).Class().Ref(3).Array(3, 1).Str(0, "t").End()},
        {"null run longer than the array", Bytes(start).Class().Ref(3).Array(3, 1).Byte(13).Byte(5).End()},
        {"empty null run", Bytes(start).Class().Ref(3).Array(3, 2).Byte(14).Int32(0).Str(4, "t").Str(5, "u").End()},
        {"root not in the stream", Bytes().Header(9).Library().Class().Ref(3).Array(3, 1).Str(4, "t").End()},
        {"root is a string", Bytes().Header(4).Library().Class().Ref(3).Array(3, 1).Str(4, "t").End()},
        {"more bytes than a save may have", Bytes().Raw(Bytes::LocalData("t")).Raw(std::string(nrbf::kMaxStreamBytes, ' '))},
    };
    for (const Damage& d : damaged) {
        nrbf::ReadResult read = nrbf::ReadStream(d.bytes);
        EXPECT_FALSE(read.object) << d.what;
        // An empty object without a reason would leave the caller nothing to report, so the text
        // is required as well.
        EXPECT_FALSE(read.error.empty()) << d.what;
    }
}

}  // namespace
