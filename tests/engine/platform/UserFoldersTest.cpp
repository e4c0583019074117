// The pictures folder found as the desktop finds it: the variable, then the desktop's settings file,
// then ~/Pictures, each only when it names a real folder other than home.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/UserFolders.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a home of its own in the temporary directory, and variables stands in for the
// environment, so the user's real folders and settings do not affect the result.
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; leftovers under a
        // reused id are removed next.
        home = fs::temp_directory_path() / ("lb-user-folders-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / ".config");
        // No Pictures folder is made here, so a rejected setting shows up as an empty result and
        // not as the ~/Pictures fallback.
        fs::create_directories(home / "Bilder");
        fs::create_directories(home / "Elsewhere");
        variables["HOME"] = home.string();
    }
    void TearDown() override { fs::remove_all(home); }

    void UserDirs(const std::string& text, const fs::path& config) {
        fs::create_directories(config);
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the text is written out before Pictures reads it.
        std::ofstream(config / "user-dirs.dirs") << text;
    }
    std::string Pictures() {
        return UserFolders::Pictures([this](const char* name) -> const char* {
            auto found = variables.find(name);
            // Null for a missing name, as getenv gives. The returned pointer lasts until that map
            // entry is changed or erased.
            return found == variables.end() ? nullptr : found->second.c_str();
        });
    }

    fs::path home;
    std::map<std::string, std::string> variables;
};

TEST_F(UserFoldersTest, TheDesktopsSettingsNameThePicturesFolder) {
    struct Case {
        const char* name;
        std::string line;
        std::string expected;
    };
    const std::string bilder = (home / "Bilder").string();
    // The slash after the absolute path is dropped from the result, while $HOME/ still counts as
    // home and is refused.
    const std::vector<Case> cases = {
        {"under home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", bilder},
        {"absolute", "XDG_PICTURES_DIR=\"" + bilder + "/\"", bilder},
        {"indented, after others", "XDG_MUSIC_DIR=\"$HOME/Elsewhere\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"", bilder},
        {"a comment only", "# XDG_PICTURES_DIR=\"$HOME/Bilder\"", ""},
        {"home itself: none", "XDG_PICTURES_DIR=\"$HOME/\"", ""},
        {"a folder that is not there", "XDG_PICTURES_DIR=\"$HOME/Gone\"", ""},
        {"relative", "XDG_PICTURES_DIR=\"Bilder\"", ""},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Bilder", ""},
        {"another variable", "XDG_PICTURES_DIRS=\"$HOME/Bilder\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDirs(c.line + "\n", home / ".config");
        EXPECT_EQ(Pictures(), c.expected);
    }
}

TEST_F(UserFoldersTest, TheVariableComesFirstThenTheSettingsThenPicturesInHome) {
    // Written outside .config, so it goes unseen until XDG_CONFIG_HOME points to it further down.
    UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "custom-config");
    EXPECT_EQ(Pictures(), "") << "no Pictures folder and no settings where they are looked for";
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(Pictures(), (home / "Pictures").string());
    variables["XDG_CONFIG_HOME"] = (home / "custom-config").string();
    EXPECT_EQ(Pictures(), (home / "Bilder").string());
    // The settings still name Bilder here, so Elsewhere can only come from the variable.
    variables["XDG_PICTURES_DIR"] = (home / "Elsewhere").string();
    EXPECT_EQ(Pictures(), (home / "Elsewhere").string());
    variables["XDG_PICTURES_DIR"] = (home / "Gone").string();
    EXPECT_EQ(Pictures(), (home / "Bilder").string()) << "a variable naming no folder is passed over";
    variables.erase("HOME");
    variables.erase("XDG_CONFIG_HOME");
    variables.erase("XDG_PICTURES_DIR");
    EXPECT_EQ(Pictures(), "") << "without a home there is nowhere to look";
}

}  // namespace
}  // namespace engine
