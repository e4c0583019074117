/*
 * Keeps one program-wide set of switches, read from a JSON file on first use and written back
 * whole when a lasting change is made. Access goes through Loaded(), which fills the static copy
 * on its first call, so a setter changes one switch of the stored set and not of a fresh default
 * one. The setter then writes the file and, for audio and full screen, passes the new state on to
 * the player or the platform if one exists.
 */
#include "src/core/settings/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/Platform.h"
#include "src/audio/AudioPlayer.h"
#include "src/core/save/SaveFile.h"

GameSettings::Values GameSettings::values_;
bool GameSettings::loaded_ = false;

namespace {

// The file holds four switches; anything much larger is not ours.
constexpr size_t kMaxSettingsBytes = 4096;

void ReadSettingSwitch(const nlohmann::json& json, const char* name, bool& value) {
    // A key that is absent or holds anything but a JSON boolean leaves value as it was: "music": 1
    // keeps the default true. Testing the type first also keeps get<bool>() from throwing.
    auto found = json.find(name);
    if (found != json.end() && found->is_boolean()) value = found->get<bool>();
}

// A channel on plays at full level; off is the audio player's mute.
void ApplyChannelSetting(AudioPlayer& player, bool on, void (AudioPlayer::*mute)(), void (AudioPlayer::*unMute)(),
                  void (AudioPlayer::*change)(float)) {
    if (!on) {
        (player.*mute)();
        return;
    }
    (player.*unMute)();
    (player.*change)(1.f);
}

}  // namespace

std::string GameSettings::FilePath() { return engine::Application::PersistentDataPath() + "/" + kFileName; }

std::string GameSettings::ToJson(const Values& values) {
    nlohmann::json json = {{"music", values.music},
                           {"sounds", values.sounds},
                           {"easyTouch", values.easyTouch},
                           {"fullScreen", values.fullScreen}};
    return json.dump(2);
}

GameSettings::Values GameSettings::FromJson(const std::string& text) {
    Values values;
    // The arguments mean no callback, no exceptions and comments allowed. Broken text gives a
    // discarded value, which is not an object, so the next line returns the defaults.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false, true);
    if (!json.is_object()) return values;
    ReadSettingSwitch(json, "music", values.music);
    ReadSettingSwitch(json, "sounds", values.sounds);
    ReadSettingSwitch(json, "easyTouch", values.easyTouch);
    ReadSettingSwitch(json, "fullScreen", values.fullScreen);
    return values;
}

GameSettings::Values& GameSettings::Loaded() {
    if (loaded_) return values_;
    // Set before the read, so a file that fails to load is tried and warned about once, not on
    // every access.
    loaded_ = true;
    values_ = Values{};
    engine::SafeFile::ReadResult read = engine::SafeFile::Read(FilePath(), kMaxSettingsBytes);
    if (read.bytes) {
        values_ = FromJson(*read.bytes);
    } else if (!read.missing) {
        engine::Log::Warning("settings {}: not read ({}); the defaults apply", FilePath(), read.error);
    }
    return values_;
}

const GameSettings::Values& GameSettings::Current() { return Loaded(); }

// Writes values_ as it stands, so callers go through Loaded() first; otherwise bare defaults would
// replace the file.
void GameSettings::Store() {
    // With an empty folder the path would become "/settings.json" at the root, so the change then
    // lives in memory only.
    if (engine::Application::PersistentDataPath().empty()) return;
    SaveFile::WriteReplacing(FilePath(), ToJson(values_));
}

void GameSettings::SetMusic(bool on) {
    Loaded().music = on;
    Store();
    ApplyAudio();
}

void GameSettings::SetSounds(bool on) {
    Loaded().sounds = on;
    Store();
    ApplyAudio();
}

void GameSettings::SetEasyTouch(bool on) {
    Loaded().easyTouch = on;
    Store();
}

void GameSettings::UseEasyTouchThisRun(bool on) { Loaded().easyTouch = on; }

void GameSettings::SetFullScreen(bool on) {
    Loaded().fullScreen = on;
    Store();
    if (engine::Platform* platform = engine::Platform::Current()) platform->SetFullScreen(on);
}

void GameSettings::ApplyAudio() {
    AudioPlayer* player = AudioPlayer::Loaded();
    if (!player) return;
    const Values& values = Loaded();
    ApplyChannelSetting(*player, values.sounds, &AudioPlayer::MuteSound, &AudioPlayer::UnMuteSound,
                 &AudioPlayer::ChangeSoundVol);
    ApplyChannelSetting(*player, values.music, &AudioPlayer::MuteMusic, &AudioPlayer::UnMuteMusic,
                 &AudioPlayer::ChangeMusicVol);
}

void GameSettings::ResetForTests() {
    loaded_ = false;
    values_ = Values{};
}
