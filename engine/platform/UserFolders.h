#pragma once

#include <functional>
#include <string>

namespace engine {

// The folders a desktop user keeps their own files in, found the way the desktop's tools find them.
class UserFolders {
public:
    // One environment variable's value; null when it is unset.
    using Environment = std::function<const char*(const char* name)>;

    // The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR entry of
    // user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures. Only an absolute path to
    // a folder that exists counts; an entry naming the home folder itself means "none" to the
    // desktop, so it is passed over. Empty when there is none, and on Android.
    static std::string Pictures(const Environment& environment = DefaultEnvironment);

private:
    static const char* DefaultEnvironment(const char* name);
};

}  // namespace engine
