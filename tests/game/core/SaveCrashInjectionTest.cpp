// Crash injection: a child process saves and is stopped at every step of the save, or killed at
// random moments, or meets an I/O error at a step, or shares the folder with a second copy; each
// time the file read afterwards holds the old record or the new one, never neither.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SafeFile.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/DataFolderLock.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "tests/game/core/SaveFileFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SafeFile;
using Store = BinaryDataManager<LocalData>;

// A record told apart from the others by its door style.
UserData Numbered(int n) {
    UserData data;
    data.level0.isPlayed = true;
    data.level0.doorStyle = n;
    data.level4.listStickers.assign(40, {n, 1.5f, 2.5f});  // long enough to need several blocks
    return data;
}

LocalData Holding(const UserData& record) {
    LocalData local;
    local.data[0] = JsonTool::SerializeObject(record);
    return local;
}

class SaveCrashInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lb-crash-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        savedPath_ = engine::Application::PersistentDataPath();
        // This process never owns the folder: only the children save into it.
        DataFolderLock::Release();
        RunChild([] { Store::SaveData(Holding(Numbered(1))); });
    }
    void TearDown() override {
        SafeFile::faultForTests = nullptr;
        engine::Application::SetPersistentDataPath(savedPath_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs body in a child process that owns the folder, as a starting game does; the child's exit status.
    int RunChild(const std::function<void()>& body) {
        pid_t child = Fork(body);
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    pid_t Fork(const std::function<void()>& body) {
        pid_t child = ::fork();
        if (child == 0) {
            engine::Application::SetPersistentDataPath(dir_.string());
            Store::dataPath = "/dt.zav";
            Store::LoadData();
            body();
            ::_exit(0);
        }
        return child;
    }

    // How many steps one save of a record takes, counted in a child and passed back as its exit code.
    int StepsOfOneSave() {
        int status = RunChild([] {
            int steps = 0;
            SafeFile::faultForTests = [&steps](SafeFile::Step) {
                ++steps;
                return 0;
            };
            Store::SaveData(Holding(Numbered(2)));
            ::_exit(steps);
        });
        return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }

    // The door style of the record in the file; -1 when the file holds no record.
    int Stored() const {
        std::optional<UserData> record = savetest::RecordIn(dir_ / "dt.zav");
        return record ? record->level0.doorStyle : -1;
    }

    fs::path dir_;
    std::string savedPath_;
};

TEST_F(SaveCrashInjectionTest, AtEveryStepACrashOrAnIOErrorLeavesTheOldRecordOrTheNew) {
    const int steps = StepsOfOneSave();
    ASSERT_GE(steps, 6);
    struct Fault {
        const char* what;
        int error;  // 0: the process dies at the step
    };
    for (const Fault& fault : {Fault{"crash", 0}, Fault{"device error", EIO}, Fault{"disk full", ENOSPC}}) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE(std::string(fault.what) + " at step " + std::to_string(at));
            RunChild([] { Store::SaveData(Holding(Numbered(1))); });
            RunChild([&] {
                int seen = 0;
                SafeFile::faultForTests = [&](SafeFile::Step) {
                    if (++seen != at) return 0;
                    if (!fault.error) ::_exit(0);
                    return fault.error;
                };
                Store::SaveData(Holding(Numbered(2)));
            });
            int stored = Stored();
            EXPECT_TRUE(stored == 1 || stored == 2) << stored;
            // The next start reads the file and its next save goes through.
            RunChild([] { Store::SaveData(Holding(Numbered(3))); });
            EXPECT_EQ(Stored(), 3);
        }
    }
}

TEST_F(SaveCrashInjectionTest, KilledAtRandomMomentsWhileSavingTheFileAlwaysHoldsARecord) {
    constexpr int kKills = 200;
    std::mt19937 random(19);
    std::uniform_int_distribution<int> wait(0, 3000);  // microseconds before the kill
    int last = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const int first = last + 1;
        // Saves records first, first + 1, ... until killed.
        pid_t child = Fork([first] {
            for (int n = first;; ++n) Store::SaveData(Holding(Numbered(n % 1000)));
        });
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int stored = Stored();
        ASSERT_GE(stored, 0) << "the file holds no record";
        last = stored;
    }
    // Only the temporary files of the last kill may be left, and the next start removes them.
    RunChild([] {});
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_FALSE(SafeFile::IsTempName(entry.path().filename().string())) << entry.path();
}

TEST_F(SaveCrashInjectionTest, TwoCopiesOnOneFolderNeverLeaveAFileWithoutARecord) {
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        pid_t first = Fork([] {
            for (int i = 0; i < 200; ++i) Store::SaveData(Holding(Numbered(10)));
        });
        pid_t second = Fork([] {
            for (int i = 0; i < 200; ++i) Store::SaveData(Holding(Numbered(20)));
        });
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 5)));
        ::kill(round % 2 ? first : second, SIGKILL);
        ::waitpid(first, nullptr, 0);
        ::waitpid(second, nullptr, 0);
        int stored = Stored();
        EXPECT_TRUE(stored == 1 || stored == 10 || stored == 20) << stored;
    }
}

}  // namespace
