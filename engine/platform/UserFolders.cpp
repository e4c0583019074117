#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>


namespace engine {
namespace {

constexpr const char* kPicturesKey = "XDG_PICTURES_DIR";
// The desktop writes a few lines; anything much larger is not its file.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

std::string Value(const UserFolders::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value ? value : "";
}

// The path without "." and ".." steps and without a trailing slash.
std::filesystem::path Normal(const std::string& path) {
    std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

// An absolute path to an existing folder that is not the home folder itself, or empty.
std::string Folder(const std::string& path, const std::string& home) {
    if (path.empty() || path.front() != '/') return {};
    std::filesystem::path folder = Normal(path);
    if (!home.empty() && folder == Normal(home)) return {};
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

// The file's first maxBytes bytes (through a link too: desktop settings are often linked in); empty
// when it cannot be read.
std::string ReadText(const std::string& path, size_t maxBytes) {
    std::ifstream file(path, std::ios::binary);
    std::string text(maxBytes, '\0');
    file.read(text.data(), std::streamsize(maxBytes));
    text.resize(size_t(std::max<std::streamsize>(file.gcount(), 0)));
    return text;
}

// The entry's value in user-dirs.dirs, a shell line KEY="$HOME/..." or KEY="/...", with $HOME put in.
std::string UserDirsEntry(const std::string& text, std::string_view key, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        std::string_view rest(line);
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        if (!rest.starts_with(key) || !rest.substr(key.size()).starts_with("=\"")) continue;
        rest.remove_prefix(key.size() + 2);
        size_t close = rest.find('"');
        if (close == std::string_view::npos) continue;
        std::string_view value = rest.substr(0, close);
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            found = home.empty() ? std::string() : home + std::string(value.substr(5));
        } else {
            found = std::string(value);
        }
    }
    return found;
}

}  // namespace

const char* UserFolders::DefaultEnvironment(const char* name) { return std::getenv(name); }

std::string UserFolders::Pictures(const Environment& environment) {
#ifdef __ANDROID__
    (void)environment;
    return {};
#else
    std::string home = Value(environment, "HOME");
    if (std::string folder = Folder(Value(environment, kPicturesKey), home); !folder.empty()) return folder;
    std::string config = Value(environment, "XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::string entry = UserDirsEntry(ReadText(config + "/user-dirs.dirs", kMaxUserDirsBytes), kPicturesKey, home);
        if (std::string folder = Folder(entry, home); !folder.empty()) return folder;
    }
    return home.empty() ? std::string() : Folder(home + "/Pictures", home);
#endif
}

}  // namespace engine
