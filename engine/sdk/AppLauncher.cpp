#include "engine/sdk/AppLauncher.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/WebRequest.h"

namespace engine::sdk {
namespace {

std::vector<AppLaunch>*& Recording() {
    static std::vector<AppLaunch>* launches = nullptr;
    return launches;
}

// The package ids listed in the installed-apps file; none when there is no file or it is unreadable.
std::vector<std::string> InstalledApps() {
    const std::string& dataDir = Application::PersistentDataPath();
    if (dataDir.empty()) return {};
    std::filesystem::path file = std::filesystem::path(dataDir) / AppLauncher::kInstalledAppsFile;
    std::ifstream in(file);
    if (!in) return {};
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> ids;
    if (!list.is_array()) {
        Log::Warning("{} is not a list of package ids; no app counts as installed", file.string());
        return ids;
    }
    for (const nlohmann::json& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// Appends the launch when recording; true when it was recorded (and so must not really happen).
bool Record(AppLaunch::Kind kind, const std::string& target) {
    if (!Recording()) return false;
    Recording()->push_back({kind, target});
    return true;
}

}  // namespace

bool AppLauncher::IsInstalled(const std::string& packageId) {
    if (packageId.empty()) return false;
    std::vector<std::string> ids = InstalledApps();
    return std::find(ids.begin(), ids.end(), packageId) != ids.end();
}

bool AppLauncher::LaunchApp(const std::string& packageId) {
    if (!IsInstalled(packageId)) return false;
    if (Record(AppLaunch::Kind::App, packageId)) return true;
    // The desktop has no package manager to start it through.
    Log::Info("Opening the installed app {}", packageId);
    return true;
}

bool AppLauncher::OpenUrl(const std::string& url) {
    if (!WebRequest::IsWebUrl(url)) {
        Log::Warning("Not opening '{}': only http and https pages open", url);
        return false;
    }
    if (Record(AppLaunch::Kind::Url, url)) return true;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    return false;
}

void AppLauncher::SetRecording(std::vector<AppLaunch>* launches) { Recording() = launches; }

}  // namespace engine::sdk
