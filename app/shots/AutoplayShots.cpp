#include "app/shots/AutoplayShots.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/autoplay/Autoplayer.h"

namespace {

// Pictures of the whole game keep their names; those of the level say which level they show.
std::string PictureName(const std::string& milestone, int level) {
    bool ofTheGame = milestone == "home" || milestone.rfind("menu", 0) == 0;
    return ofTheGame ? milestone : "level" + std::to_string(level) + "-" + milestone;
}

}  // namespace

int RunAutoplayShots(engine::Runtime& runtime, const std::string& dir, int level, uint32_t seed) {
    engine::sdk::AdsTestNetwork& ads = engine::sdk::AdsTestNetwork::Shared();
    engine::sdk::AdsTestNetwork::Script script = ads.GetScript();
    script.fillRate = 0;
    ads.SetScript(script);

    autoplay::Autoplayer player(runtime, {level, seed});
    std::string due;
    player.onMilestone = [&due, level](const std::string& milestone) { due = PictureName(milestone, level); };
    bool written = true;
    while (player.Tick() == autoplay::Autoplayer::Status::Running) {
        bool capture = !due.empty();
        if (!runtime.Step(capture)) return 1;
        if (!capture) continue;
        written = runtime.SaveScreenshot((std::filesystem::path(dir) / (due + ".png")).string()) && written;
        due.clear();
    }
    if (!player.Failure().empty()) return 1;
    if (!written) engine::Log::Error("Autoplay shots: a picture could not be written into {}", dir);
    return written ? 0 : 1;
}
