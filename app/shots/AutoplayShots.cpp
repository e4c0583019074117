/*
 * Plays the levels that have a plan, one after another, and saves a picture at each milestone. The
 * player's callback only notes a file name; the loop in PlayLevel then steps a frame with capture
 * on and saves it under that name. A level that does not return 0 ends the run.
 */
#include "app/shots/AutoplayShots.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/autoplay/Autoplayer.h"
#include "src/levels/Levels.h"

namespace {

// Pictures of the whole game keep their names in the first level's run; all others say which level's
// run they come from.
std::string PictureName(const std::string& milestone, int level, bool firstRun) {
    // rfind from position 0 is a prefix test. In level 3 "menu-x" becomes "level3-menu-x", unless
    // that is the first run.
    bool ofTheGame = milestone == "home" || milestone.rfind("menu", 0) == 0;
    return ofTheGame && firstRun ? milestone : "level" + std::to_string(level) + "-" + milestone;
}

int PlayLevel(engine::Runtime& runtime, const std::string& dir, int level, uint32_t seed, bool firstRun) {
    autoplay::Autoplayer player(runtime, {level, seed});
    std::string due;
    player.onMilestone = [&due, level, firstRun](const std::string& milestone) {
        due = PictureName(milestone, level, firstRun);
    };
    bool written = true;
    while (player.Tick() == autoplay::Autoplayer::Status::Running) {
        bool capture = !due.empty();
        if (!runtime.Step(capture)) return 1;
        if (!capture) continue;
        // The save stands before the && so that it still runs after an earlier picture has failed.
        written = runtime.SaveScreenshot((std::filesystem::path(dir) / (due + ".png")).string()) && written;
        due.clear();
    }
    if (!player.Failure().empty()) return 1;
    if (!written) engine::Log::Error("Autoplay shots: a picture could not be written into {}", dir);
    return written ? 0 : 1;
}

}  // namespace

int RunAutoplayShots(engine::Runtime& runtime, const std::string& dir, uint32_t seed) {
    engine::sdk::AdsTestNetwork& ads = engine::sdk::AdsTestNetwork::Shared();
    engine::sdk::AdsTestNetwork::Script script = ads.GetScript();
    // Only the fill rate changes; the rest of the script is kept as read.
    script.fillRate = 0;
    ads.SetScript(script);

    bool firstRun = true;
    for (const levels::LevelEntry& level : levels::All()) {
        if (!level.plan) continue;
        if (PlayLevel(runtime, dir, level.number, seed, firstRun) != 0) return 1;
        // Cleared only after a level was played, so entries without a plan do not use up the first
        // run.
        firstRun = false;
    }
    return 0;
}
