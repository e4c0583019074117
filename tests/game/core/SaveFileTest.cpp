// The save file on a real headless run: first run, saving on pause and quit, replacing the file
// safely, and keeping a damaged file aside.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/save/SaveFile.h"
#include "src/core/save/SaveTypes.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/core/NrbfTestStream.h"
#include "tests/game/core/SaveFileFixture.h"

namespace {

namespace fs = std::filesystem;
using nrbftest::Bytes;

using SaveFileTest = savetest::SaveFileFixture;

// Nothing is saved by hand here: the first Instance() call alone must give the defaults and write
// the file.
TEST_F(SaveFileTest, FirstRunWritesTheDefaultRecordInFieldOrder) {
    LocalDataManager* manager = LocalDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LocalDataManager::Instance(), manager);
    EXPECT_EQ(manager->userData, UserData{});
    ASSERT_TRUE(fs::exists(SavePath()));

    const std::string text = StoredText();
    // Parsing the text and formatting it again must give the same text, which pins the layout as
    // well as the values.
    EXPECT_EQ(text, JsonTool::FormatJson(nlohmann::ordered_json::parse(text).dump()));
    const std::vector<std::vector<std::string>> fields = {
        {"isPlayed", "doorStyle", "windowStyle", "flowers", "mushrooms", "lights"},
        {"isPlayed", "umbrellaType", "chairType", "slideType", "unlockedSlide"},
        {"isPlayed", "bodyColor", "propellerType", "windowType", "doorType", "fence0", "fence1", "unlockedDoor"},
        {"isPlayed", "brickType", "doorType", "statueType", "chairType", "unlockedStatue"},
        {"isPlayed", "bodyColor", "doorType", "bottomType", "listStickers", "unlockedBottom"},
        {"isPlayed", "bodyColor", "doorWindowType", "headType", "finType", "tailType"},
    };
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name,
    // which would put doorStyle before isPlayed and hide the order being tested.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    // The loop uses level as an index into fields, so a different number of levels must stop the
    // test here.
    ASSERT_EQ(json.size(), fields.size());
    size_t level = 0;
    for (const auto& [name, record] : json.items()) {
        EXPECT_EQ(name, "level" + std::to_string(level));
        std::vector<std::string> keys;
        for (const auto& member : record.items()) keys.push_back(member.key());
        EXPECT_EQ(keys, fields[level]) << name;
        ++level;
    }
    // Lists of fixed length are written out in full with zeros, while a list that grows starts as
    // an empty array and not as null.
    EXPECT_EQ(json["level2"]["fence0"], nlohmann::ordered_json::parse("[0, 0, 0]"));
    EXPECT_EQ(json["level3"]["brickType"], nlohmann::ordered_json::parse("[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"));
    EXPECT_EQ(json["level1"]["unlockedSlide"], nlohmann::ordered_json::array());
}

TEST_F(SaveFileTest, SavedDecorationsAreThereOnTheNextRun) {
    UserData& data = LocalDataManager::Instance()->userData;
    data.level0.isPlayed = true;
    data.level0.AddFlower(2, 1);
    data.level0.AddMushroom(1, 3);
    // Both numbers are exact in binary, so the comparison after the trip through JSON does not
    // hang on rounding.
    data.level4.AddSticker(4, {12.5f, -0.25f});
    data.level3.unlockedStatue = {2};
    // This must be a copy: data refers into the manager, which is reset below before the
    // comparison.
    const UserData saved = data;
    LocalDataManager::Instance()->SaveLocalData();
    EXPECT_TRUE(Logged("save data"));

    LocalDataManager::ResetForTests();
    EXPECT_EQ(LocalDataManager::Instance()->userData, saved);
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(SaveFileTest, PauseSavesOnlyWhenGoingAwayAndQuitSaves) {
    LocalDataManager* manager = LocalDataManager::Instance();
    const std::string defaults = StoredText();
    manager->userData.level1.chairType = 2;

    // The changed chair is still unsaved at this point, so a save made on coming back would show
    // in the file as 2 instead of the default.
    World().BroadcastApplicationPause(false);
    EXPECT_TRUE(Logged("local data False"));
    EXPECT_FALSE(Logged("save data"));
    EXPECT_EQ(StoredText(), defaults);

    World().BroadcastApplicationPause(true);
    EXPECT_TRUE(Logged("local data True"));
    EXPECT_EQ(JsonTool::DeserializeObject<UserData>(StoredText())->level1.chairType, 2);

    // A new value tells the save made on quit from the one made on pause, which left 2 in the
    // file.
    manager->userData.level1.chairType = 3;
    World().BroadcastApplicationQuit();
    EXPECT_EQ(JsonTool::DeserializeObject<UserData>(StoredText())->level1.chairType, 3);
}

TEST_F(SaveFileTest, BytesLeftBehindTheMessageEndAreIgnored) {
    UserData record;
    record.level5.headType = 2;
    LocalData local;
    local.data[0] = JsonTool::SerializeObject(record);
    // A second whole stream follows the end record of the first. Its text is no JSON, so a reader
    // that went on into it could not arrive at the expected record.
    WriteBytes(SavePath(), nrbf::WriteStream(local.ToNrbf()) + Bytes::LocalData(std::string(300, 'z')));

    EXPECT_EQ(LocalDataManager::Instance()->userData, record);
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(SaveFileTest, ACrashBeforeTheNewFileReplacesTheOldLeavesTheOldRecord) {
    LocalDataManager* manager = LocalDataManager::Instance();
    manager->userData.level0.doorStyle = 1;
    manager->SaveLocalData();
    manager->userData.level0.doorStyle = 2;
    // The new file is complete and flushed, and the process dies before it is put in place.
    engine::SafeFile::faultForTests = [](engine::SafeFile::Step step) {
        // Returning 0 lets a step go ahead, so everything up to the rename is really done and only
        // the replacement fails.
        return step == engine::SafeFile::Step::Rename ? EIO : 0;
    };
    manager->SaveLocalData();
    engine::SafeFile::faultForTests = nullptr;

    // Memory still holds 2 here and the file 1, so the manager must be dropped for the next
    // Instance() to show what the file has.
    LocalDataManager::ResetForTests();
    EXPECT_EQ(LocalDataManager::Instance()->userData.level0.doorStyle, 1);
    EXPECT_TRUE(KeptFiles().empty());
    // The next save goes through over the half-finished one.
    LocalDataManager::Instance()->userData.level0.doorStyle = 3;
    LocalDataManager::Instance()->SaveLocalData();
    EXPECT_EQ(JsonTool::DeserializeObject<UserData>(StoredText())->level0.doorStyle, 3);
}

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndPlayStartsFromTheDefaults) {
    const std::string good = Bytes::LocalData(JsonTool::SerializeObject(UserData{}));
    // The methods of Bytes append to the object they are called on, so each case below builds on
    // its own copy of this prefix.
    const Bytes start = Bytes().Header().Library();
    // The cuts follow the record sizes. The header takes 17 bytes, so 9 ends inside it; library
    // (28) and class (29) reach byte 74, so 70 lacks just the class's library id. Dropping 20 from
    // the end takes the end record and 19 bytes of text. The huge length decodes to 2147483647
    // with no text behind it, and six 0xff bytes never end a length that may take five at most.
    // The missing reference names object 5 where only array 3 follows.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty file", ""},
        {"cut in the header", good.substr(0, 9)},
        {"cut in the class record", good.substr(0, 70)},
        {"cut in the text", good.substr(0, good.size() - 20)},
        {"not a stream", "{\"level0\": {}}"},
        {"array record where the class belongs", Bytes(start).Array(1, 1).Str(4, "{}").End()},
        {"huge string length", Bytes(start).Class().Ref(3).Array(3, 1).Byte(6).Int32(4).Raw("\xff\xff\xff\xff\x07")},
        {"bad 7-bit length", Bytes(start).Class().Ref(3).Array(3, 1).Byte(6).Int32(4).Raw(std::string(6, '\xff'))},
        {"reference to a missing object", Bytes(start).Class().Ref(5).Array(3, 1).Str(4, "{}").End()},
        {"another class", Bytes(start).Class(1, "Settings").Ref(3).Array(3, 1).Str(4, "{}").End()},
        {"null text", Bytes(start).Class().Ref(3).Array(3, 1).Null().End()},
        {"garbage JSON text", Bytes::LocalData("{\"level0\": {\"doorStyle\": 1,")},
        {"JSON of the wrong shape", Bytes::LocalData("{\"level0\": [1, 2]}")},
    };
    std::set<std::string> expectedKept;
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        LocalDataManager::ResetForTests();
        // Without this, a "kept as" line from an earlier case would satisfy the check for this
        // one.
        log_.clear();
        WriteBytes(SavePath(), bytes);
        expectedKept.insert(bytes);

        EXPECT_EQ(LocalDataManager::Instance()->userData, UserData{});
        // Loading must also have put a readable default record at the save path, not just moved
        // the damaged file away.
        EXPECT_EQ(JsonTool::DeserializeObject<UserData>(StoredText()), UserData{});
        EXPECT_TRUE(std::any_of(log_.begin(), log_.end(),
                                [](const std::string& line) { return line.find("kept as") != std::string::npos; }));
    }
    // Every damaged file is still there, each under its own name.
    std::set<std::string> kept;
    // All cases share one folder, so a kept name used twice would lose the earlier file and its
    // bytes would be missing here. Comparing contents as sets leaves the names and their order
    // open.
    for (const fs::path& path : KeptFiles()) kept.insert(ReadBytes(path));
    EXPECT_EQ(kept, expectedKept);
}

}  // namespace
