#pragma once

#include <string>

// What a grown-up sets in the grown-ups' corner: music, sounds, easy touch and full screen. Kept in
// its own small file in the data folder, beside the save and never inside it, written so that a crash
// leaves the old file or the new one. A missing or unreadable file gives the defaults.
class GameSettings {
public:
    static constexpr const char* kFileName = "settings.json";

    struct Values {
        bool music = true;
        bool sounds = true;
        bool easyTouch = false;
        bool fullScreen = false;
        bool operator==(const Values&) const = default;
    };

    // The settings, read from the data folder on first use.
    static const Values& Current();
    // Each stores the switch, writes the file and takes effect at once.
    static void SetMusic(bool on);
    static void SetSounds(bool on);
    static void SetEasyTouch(bool on);
    static void SetFullScreen(bool on);
    // Easy touch for this run only, without writing the file (the command line's --easy-touch).
    static void UseEasyTouchThisRun(bool on);

    // Turns the audio player's two channels on or off as the settings say (it calls this when it is made).
    static void ApplyAudio();

    // The settings as the file stores them, and back; fields a text lacks or holds wrongly keep their defaults.
    static std::string ToJson(const Values& values);
    static Values FromJson(const std::string& text);
    // The file's path in the data folder.
    static std::string FilePath();

    // Forgets what was read, so the next use reads the file again (a new run, or the next test).
    static void ResetForTests();

private:
    static Values& Loaded();
    static void Store();

    static Values values_;
    static bool loaded_;
};
