// The grown-ups' settings: each switch takes effect, is written to its own file beside the save and
// comes back on the next run; a damaged file gives the defaults.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/SafeFile.h"
#include "src/core/settings/GameSettings.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace {

struct SwitchCase {
    const char* name;
    std::function<void(bool)> set;
    bool GameSettings::Values::*field;
    // The mixer parameter the switch turns down, or null for a switch that is not a sound.
    const char* parameter;
    size_t mixer;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class GameSettingsTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        player = AudioPlayer::Instance();
        ASSERT_NE(player, nullptr);
    }
    float Decibels(const SwitchCase& c) {
        float decibels = 99;
        EXPECT_TRUE(player->audioMixer[c.mixer]->GetFloat(c.parameter, decibels));
        return decibels;
    }
    // What a new run of the program reads.
    static GameSettings::Values NextRun() {
        GameSettings::ResetForTests();
        return GameSettings::Current();
    }
    std::filesystem::path SettingsFile() const { return DataDir() / GameSettings::kFileName; }
};

class SettingsSwitchTest : public GameSettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, TakesEffectAndSurvivesARestart) {
    const SwitchCase& c = GetParam();
    bool defaultValue = GameSettings::Values{}.*c.field;
    c.set(!defaultValue);
    EXPECT_EQ(GameSettings::Current().*c.field, !defaultValue);
    if (c.parameter) {
        EXPECT_NEAR(Decibels(c), -60, 0.01f);
    }

    GameSettings::Values next = NextRun();
    EXPECT_EQ(next.*c.field, !defaultValue);
    // Only the switch that was set differs from the defaults.
    GameSettings::Values expected;
    expected.*c.field = !defaultValue;
    EXPECT_EQ(next, expected);

    if (c.parameter) {
        // A new run's audio player starts at full level; the settings turn it down again.
        player->audioMixer[c.mixer]->SetFloat(c.parameter, 0);
        GameSettings::ApplyAudio();
        EXPECT_NEAR(Decibels(c), -60, 0.01f);
    }
    c.set(defaultValue);
    if (c.parameter) {
        EXPECT_NEAR(Decibels(c), 0, 0.01f);
    }
    EXPECT_EQ(NextRun(), GameSettings::Values{});
}

INSTANTIATE_TEST_SUITE_P(
    GameSettings, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"Music", GameSettings::SetMusic, &GameSettings::Values::music, "MusicVol", 1},
                      SwitchCase{"Sounds", GameSettings::SetSounds, &GameSettings::Values::sounds, "SoundVol", 0},
                      SwitchCase{"EasyTouch", GameSettings::SetEasyTouch, &GameSettings::Values::easyTouch,
                                 nullptr, 0},
                      SwitchCase{"FullScreen", GameSettings::SetFullScreen, &GameSettings::Values::fullScreen,
                                 nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSettingsTest, LivesInItsOwnFileAndLeavesTheSaveAlone) {
    ASSERT_FALSE(std::filesystem::exists(DataDir() / "dt.zav"));
    GameSettings::SetMusic(false);
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "dt.zav"));
    for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
        EXPECT_FALSE(engine::SafeFile::IsTempName(entry.path().filename().string())) << entry.path();
}

TEST_F(GameSettingsTest, AFailedWriteKeepsTheOldFile) {
    GameSettings::SetSounds(false);
    engine::SafeFile::faultForTests = [](engine::SafeFile::Step step) {
        return step == engine::SafeFile::Step::Write ? ENOSPC : 0;
    };
    GameSettings::SetSounds(true);
    engine::SafeFile::faultForTests = nullptr;
    // The switch holds for this run; the file still says what it said.
    EXPECT_TRUE(GameSettings::Current().sounds);
    EXPECT_FALSE(NextRun().sounds);
}

struct DamagedCase {
    const char* name;
    const char* text;
    GameSettings::Values expected;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettingsTest : public GameSettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, WhatCannotBeUsedKeepsItsDefault) {
    std::ofstream(SettingsFile()) << GetParam().text;
    EXPECT_EQ(NextRun(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    GameSettings, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"Empty", "", {}},
                      DamagedCase{"NotJson", "music=off", {}},
                      DamagedCase{"NotAnObject", "[false, false]", {}},
                      DamagedCase{"WrongTypes", R"({"music": "no", "sounds": 0})", {}},
                      DamagedCase{"OneGoodSwitch", R"({"music": false, "sounds": 0})", {false, true, false, false}},
                      DamagedCase{"CutShort", R"({"easyTouch": true, "fullScr)", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
