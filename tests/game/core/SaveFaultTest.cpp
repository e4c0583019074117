// The save file when things go wrong: read and write errors, a full disk, a second copy of the game,
// links and pipes in the data folder, values that do not fit, and records too large to read back.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/sdk/KeptId.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/save/DataFolderLock.h"
#include "src/core/save/JsonRecordReader.h"
#include "tests/game/core/SaveFileFixture.h"

namespace {

using engine::SafeFile;
using savetest::fs::path;
using SaveFaultTest = savetest::SaveFileFixture;

UserData Finished() {
    UserData data;
    data.level0.isPlayed = true;
    data.level0.doorStyle = 2;
    data.level0.flowers = {{0, 0}, {1, 2}, {2, 4}};
    data.level3.isPlayed = true;
    data.level3.brickType = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    return data;
}

std::vector<path> FilesIn(const path& dir) {
    std::vector<path> files;
    for (const auto& entry : savetest::fs::directory_iterator(dir)) files.push_back(entry.path().filename());
    return files;
}

TEST_F(SaveFaultTest, AReadErrorIsNotADamagedFileTheFileIsLeftAlone) {
    struct Case {
        const char* what;
        int error;
        int failingReads;  // attempts that fail before the read goes through (-1: every one)
        bool loads;
    };
    const std::vector<Case> cases = {
        {"no file descriptor left, for a moment", EMFILE, 1, true},
        {"an interrupted read, twice", EINTR, 2, true},
        {"a device error that stays", EIO, -1, false},
        {"no descriptor left at all", EMFILE, -1, false},
        {"no permission", EACCES, -1, false},
    };
    const std::string good = JsonTool::SerializeObject(Finished());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalDataManager::ResetForTests();
        WriteSave(good);
        const std::string bytes = ReadBytes(SavePath());
        int failed = 0;
        SafeFile::faultForTests = [&](SafeFile::Step step) {
            if (step != SafeFile::Step::Read || (c.failingReads >= 0 && failed >= c.failingReads)) return 0;
            ++failed;
            return c.error;
        };
        LocalDataManager* manager = LocalDataManager::Instance();
        SafeFile::faultForTests = nullptr;
        EXPECT_EQ(manager->userData, c.loads ? Finished() : UserData{});
        // Whatever the outcome, the intact file is neither moved nor written over.
        manager->userData.level1.chairType = 2;
        manager->SaveLocalData();
        EXPECT_TRUE(KeptFiles().empty());
        if (c.loads) {
            EXPECT_EQ(StoredRecord()->level1.chairType, 2);
        } else {
            EXPECT_EQ(ReadBytes(SavePath()), bytes);
        }
    }
}

TEST_F(SaveFaultTest, AnUnusableFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string damaged = "not a save file";
    WriteBytes(SavePath(), damaged);
    // The move aside fails (as it does on a read-only folder, or with every kept name taken).
    FailStep(SafeFile::Step::Rename, EACCES);
    LocalDataManager* manager = LocalDataManager::Instance();
    SafeFile::faultForTests = nullptr;
    EXPECT_EQ(manager->userData, UserData{});

    manager->userData.level2.bodyColor = 1;
    manager->SaveLocalData();
    World().BroadcastApplicationQuit();
    EXPECT_EQ(ReadBytes(SavePath()), damaged);
    EXPECT_TRUE(LoggedPart("cannot be kept aside"));
}

TEST_F(SaveFaultTest, OneValueThatDoesNotFitCostsOnlyThatValue) {
    nlohmann::ordered_json text = nlohmann::ordered_json::parse(JsonTool::SerializeObject(Finished()));
    text["level1"]["chairType"] = "two";
    text["level3"]["brickType"][3] = true;
    text["level4"] = nlohmann::ordered_json::array({1, 2});
    text["level0"]["flowers"][1]["id"] = nullptr;
    WriteSave(text.dump());
    const std::string original = ReadBytes(SavePath());

    UserData expected = Finished();
    expected.level3.brickType[3] = 0;
    expected.level0.flowers[1].id = 0;
    EXPECT_EQ(LocalDataManager::Instance()->userData, expected);
    // The original is kept aside as it was, and the file holds what could be kept.
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(ReadBytes(KeptFiles()[0]), original);
    EXPECT_EQ(StoredRecord(), expected);
    for (const char* field : {"chairType", "brickType", "level4", "id"}) EXPECT_TRUE(LoggedPart(field)) << field;
}

TEST_F(SaveFaultTest, WhatIsWrittenIsWhatTheReaderTakesOnTheNextStart) {
    // A stored list far longer than the game can give: the newest entries are kept, and the file
    // written from them reads back.
    nlohmann::ordered_json text = nlohmann::ordered_json::parse(JsonTool::SerializeObject(UserData{}));
    std::vector<int> unlocked(100000);
    for (size_t i = 0; i < unlocked.size(); ++i) unlocked[i] = int(i % 7);
    text["level1"]["unlockedSlide"] = unlocked;
    WriteSave(text.dump());
    const std::vector<int> newest(unlocked.end() - JsonRecordReader::kMaxListLength, unlocked.end());
    EXPECT_EQ(LocalDataManager::Instance()->userData.level1.unlockedSlide, newest);
    LocalDataManager::ResetForTests();
    EXPECT_EQ(LocalDataManager::Instance()->userData.level1.unlockedSlide, newest);

    // Stickers past what a file keeps push out the oldest.
    UserData& live = LocalDataManager::Instance()->userData;
    for (int i = 0; i < 1000; ++i) live.level4.AddSticker(i, {float(i), 0});
    ASSERT_EQ(live.level4.listStickers.size(), JsonRecordReader::kMaxListLength);
    EXPECT_EQ(live.level4.listStickers.front().id, 1000 - int(JsonRecordReader::kMaxListLength));

    // A record that would be refused on the next start never replaces a readable file.
    LocalDataManager::Instance()->SaveLocalData();
    const std::string readable = ReadBytes(SavePath());
    live.level4.listStickers.assign(100000, {1, 2.f, 3.f});
    LocalDataManager::Instance()->SaveLocalData();
    EXPECT_EQ(ReadBytes(SavePath()), readable);
    EXPECT_TRUE(LoggedPart("would not read back"));
}

TEST_F(SaveFaultTest, LinksAndPipesInTheDataFolderAreNeverFollowedOrWaitedOn) {
    const path outside = DataDir() / "elsewhere";
    savetest::fs::create_directories(outside);
    const path victim = outside / "victim";
    WriteBytes(victim, "precious");

    // A link where the old temporary file name was, and one where the save file is.
    savetest::fs::create_symlink(victim, path(SavePath().string() + ".tmp"));
    LocalDataManager::Instance()->userData.level5.headType = 1;
    LocalDataManager::Instance()->SaveLocalData();
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(StoredRecord()->level5.headType, 1);

    LocalDataManager::ResetForTests();
    savetest::fs::remove(SavePath());
    savetest::fs::create_symlink(victim, SavePath());
    EXPECT_EQ(LocalDataManager::Instance()->userData, UserData{});
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_TRUE(savetest::fs::is_regular_file(savetest::fs::symlink_status(SavePath())));

    // A pipe named like the save file would block a plain open for ever.
    LocalDataManager::ResetForTests();
    savetest::fs::remove(SavePath());
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0);
    EXPECT_EQ(LocalDataManager::Instance()->userData, UserData{});
    EXPECT_TRUE(savetest::fs::is_regular_file(savetest::fs::symlink_status(SavePath())));
    EXPECT_EQ(KeptFiles().size(), 2u);
}

TEST_F(SaveFaultTest, AFailedSaveIsKeptAndWrittenAtTheNextSceneChange) {
    LocalDataManager* manager = LocalDataManager::Instance();
    manager->userData = Finished();
    for (SafeFile::Step step : {SafeFile::Step::CreateTemp, SafeFile::Step::Write, SafeFile::Step::Sync,
                                SafeFile::Step::Close, SafeFile::Step::Rename}) {
        SCOPED_TRACE(int(step));
        ++manager->userData.level0.windowStyle;
        FailStep(step, step == SafeFile::Step::Write ? ENOSPC : EIO);
        manager->SaveLocalData();
        EXPECT_TRUE(manager->SavePending());
        EXPECT_NE(StoredRecord(), manager->userData);

        // The disk has room again; the next save point writes the record kept in memory.
        SafeFile::faultForTests = nullptr;
        LoadSceneManager::OnLoadSceneDone().Invoke("MenuScreen");
        EXPECT_FALSE(manager->SavePending());
        EXPECT_EQ(StoredRecord(), manager->userData);
    }
    // No temporary file is left behind by the failures.
    for (const path& file : FilesIn(DataDir())) EXPECT_FALSE(SafeFile::IsTempName(file.string())) << file;
}

TEST_F(SaveFaultTest, IdsOnAFullDiskAreNotKeptAsEmptyFiles) {
    FailStep(SafeFile::Step::Write, ENOSPC);
    for (const char* name : {"analytics_id", "push_token"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::sdk::KeptId::LoadOrMake(DataDir(), name, 16));
        EXPECT_FALSE(savetest::fs::exists(DataDir() / name));
    }
    SafeFile::faultForTests = nullptr;
    std::optional<std::string> id = engine::sdk::KeptId::LoadOrMake(DataDir(), "analytics_id", 16);
    ASSERT_TRUE(id);
    EXPECT_EQ(engine::sdk::KeptId::LoadOrMake(DataDir(), "analytics_id", 16), id);
}

TEST_F(SaveFaultTest, ASecondCopyOfTheGameOnTheFolderNeverWritesIt) {
    WriteSave(JsonTool::SerializeObject(Finished()));
    const std::string bytes = ReadBytes(SavePath());
    // Another copy holds the folder: its lock is on a file description of its own.
    DataFolderLock::Release();
    const std::string lockPath = (DataDir() / DataFolderLock::kFileName).string();
    int other = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    LocalDataManager* manager = LocalDataManager::Instance();
    EXPECT_EQ(manager->userData, Finished());  // it still shows the homes
    manager->userData.level0.doorStyle = 0;
    manager->SaveLocalData();
    World().BroadcastApplicationPause(true);
    EXPECT_EQ(ReadBytes(SavePath()), bytes);
    EXPECT_TRUE(LoggedPart("another copy of the game"));
    ::close(other);
}

}  // namespace
