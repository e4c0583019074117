#pragma once

// A headless run with a fresh data folder, and short ways to the save file's bytes, its record, the
// files kept aside and the log.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/save/SaveTypes.h"
#include "tests/game/GameTestSupport.h"

namespace savetest {

namespace fs = std::filesystem;

// The record a save file holds; null when it holds none.
inline std::optional<UserData> RecordIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    nrbf::ReadResult read = nrbf::ReadStream(std::string(std::istreambuf_iterator<char>(in), {}));
    std::string error;
    std::optional<LocalData> local = read.object ? LocalData::FromNrbf(*read.object, error) : std::nullopt;
    return local ? JsonTool::DeserializeObject<UserData>(local->data[0]) : std::nullopt;
}

class SaveFileFixture : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        RegisterSaveTypes();
        LocalDataManager::ResetForTests();
        engine::Log::SetCapture(&log_);
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        engine::SafeFile::faultForTests = nullptr;
        LocalDataManager::ResetForTests();
        GameRuntimeTest::TearDown();
    }

    fs::path SavePath() const { return DataDir() / "dt.zav"; }

    std::string ReadBytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteBytes(const fs::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The JSON text held by the save file now.
    std::string StoredText() const {
        nrbf::ReadResult read = nrbf::ReadStream(ReadBytes(SavePath()));
        std::string error;
        std::optional<LocalData> local = read.object ? LocalData::FromNrbf(*read.object, error) : std::nullopt;
        return local ? local->data[0] : "unreadable: " + read.error + error;
    }
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(DataDir()))
            if (entry.path().filename().string().starts_with("dt.zav.broken-")) kept.push_back(entry.path());
        return kept;
    }
    bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
    bool LoggedPart(const std::string& part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // The record the save file holds now; null when it holds none.
    std::optional<UserData> StoredRecord() const { return RecordIn(SavePath()); }
    // A save file holding text, as the game writes one.
    void WriteSave(const std::string& text) const {
        LocalData local;
        local.data[0] = text;
        WriteBytes(SavePath(), nrbf::WriteStream(local.ToNrbf()));
    }
    // Every attempt at step fails with error until the fixture ends or the test lifts it.
    static void FailStep(engine::SafeFile::Step failing, int error) {
        engine::SafeFile::faultForTests = [failing, error](engine::SafeFile::Step step) {
            return step == failing ? error : 0;
        };
    }

    std::vector<std::string> log_;
};

}  // namespace savetest
