#pragma once

#include <string>
#include <vector>

namespace engine::sdk {

// One thing the launcher opened, or would have opened while recording.
struct AppLaunch {
    enum class Kind { App, Url };
    Kind kind = Kind::App;
    // The package id of an app, or the address of a page.
    std::string target;
    bool operator==(const AppLaunch&) const = default;
};

// Opens other apps and web pages. The package manager's stand-in is kInstalledAppsFile in the data
// directory, a JSON list of the package ids counted as installed; opening one of them is logged
// (there is nothing to start on the desktop). Pages open in the system's browser through SDL. Main
// thread only.
class AppLauncher {
public:
    static constexpr const char* kInstalledAppsFile = "installed_apps.json";

    // Whether the package id is listed in the installed-apps file; false without one, or when it is
    // not a list of strings (logged).
    static bool IsInstalled(const std::string& packageId);
    // Opens the installed app; false, opening nothing, when it is not installed.
    static bool LaunchApp(const std::string& packageId);
    // Opens an http or https address; false for any other address or when the system refuses.
    static bool OpenUrl(const std::string& url);

    // While set, nothing is opened: every launch that would happen is appended here instead.
    // Tests set it so that no browser ever opens.
    static void SetRecording(std::vector<AppLaunch>* launches);
};

}  // namespace engine::sdk
