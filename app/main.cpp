// little-builders: the program. Reads the flags, finds the assets and the data folder, then runs the
// game in a window or headless.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/monkey/Monkey.h"
#include "app/shots/AutoplayShots.h"
#include "app/soak/Soak.h"
#include "app/shots/PlaySceneShots.h"
#include "app/showcase/ShowcaseTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resource/AssetValidator.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/sdk/Reachability.h"
#include "src/autoplay/Autoplayer.h"
#include "src/core/FixedResources.h"
#include "src/core/GameTypes.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/DataFolderLock.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolShowcase.h"

namespace {

namespace fs = std::filesystem;

// The build puts assets/ beside the app/ folder of the executable; an installed copy keeps it beside
// the executable.
std::string FindAssetRoot() {
    char* base = SDL_GetBasePath();
    fs::path exe = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    for (const fs::path& candidate : {exe / "assets", exe / ".." / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "scenes", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

std::string DataDirectory(const std::string& flag) {
    if (!flag.empty()) return flag;
    char* pref = SDL_GetPrefPath("Zavgame", "LittleBuilders");
    std::string dir = pref ? pref : "";
    SDL_free(pref);
    return dir;
}

// "WxH" and nothing more, each side within what a window can be.
bool ParseSize(const std::string& text, int& w, int& h) {
    int end = 0;
    return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &end) == 2 && size_t(end) == text.size() && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

int ValidateAssets() {
    std::vector<engine::AssetFault> faults = engine::ValidateAssets(FixedResources());
    for (const engine::AssetFault& f : faults) std::printf("%s\n", f.ToString().c_str());
    if (faults.empty()) {
        std::printf("All assets are valid.\n");
        return 0;
    }
    std::printf("%zu fault(s) found.\n", faults.size());
    return 1;
}

// The loaded record, as the game sees it. A look writes nothing: no first file, no file kept aside.
int PrintSave() {
    BinaryDataManager<LocalData>::lookOnly = true;
    LocalDataManager* save = LocalDataManager::Instance();
    if (!save) return 1;
    std::printf("%s\n", save->UserDataJson().c_str());
    return 0;
}

// Every level the built-in player knows, played from the first scene, then the play scene's own
// pictures with every tool laid out over it as one more.
int WriteShots(engine::Runtime& runtime, const std::string& dir, uint32_t seed) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!runtime.LoadFirstScene() || RunAutoplayShots(runtime, dir, seed) != 0) return 1;
    AddPlaySceneShot({"tools",
                      [](engine::Runtime& r) {
                          engine::GameObject* canvas = r.GetWorld().Find("Canvas");
                          if (!canvas) return;
                          engine::GameObject* holder = r.GetWorld().CreateGameObject("Tool showcase", canvas->GetTransform(), true);
                          holder->GetRectTransform()->SetAnchorMin({0, 0});
                          holder->GetRectTransform()->SetAnchorMax({1, 1});
                          holder->GetRectTransform()->SetSizeDelta({0, 0});
                          PlaceToolShowcase(holder->GetTransform());
                      },
                      [](engine::Runtime& r) {
                          if (engine::GameObject* holder = r.GetWorld().Find("Tool showcase")) r.GetWorld().Destroy(holder);
                      }});
    return RunPlaySceneShots(runtime, dir);
}

// The built-in player plays the level from the first scene; the screenshot, if asked for, shows
// where it ended.
int Autoplay(engine::Runtime& runtime, int level, uint32_t seed, const std::string& screenshot) {
    autoplay::Autoplayer player(runtime, {level, seed});
    int status = player.Run();
    if (!screenshot.empty() && !(runtime.Step(true) && runtime.SaveScreenshot(screenshot))) return 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    if (std::optional<int> status = ParseCommandLine(argc, argv, flags)) return *status;
    // Printing the save, the scripted screenshots, the random-input player and the soak need no window.
    if (flags.printSave || !flags.shots.empty() || flags.monkey || flags.soak) flags.headless = true;

    engine::Runtime::Options options;
    options.assetRoot = FindAssetRoot();
    if (options.assetRoot.empty()) {
        std::fprintf(stderr, "The game's assets folder was not found next to the program.\n");
        return 2;
    }
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    showcase::RegisterShowcaseTypes();
    if (flags.validateAssets) {
        engine::Resources::SetAssetRoot(options.assetRoot);
        return ValidateAssets();
    }

    if (flags.fullscreen) options.platform.mode = engine::Platform::Mode::Fullscreen;
    if (flags.headless) options = engine::Runtime::Options::Headless(options.assetRoot);
    if (!flags.windowed.empty() && !ParseSize(flags.windowed, options.platform.width, options.platform.height)) {
        std::fprintf(stderr, "--windowed takes a size like 1280x720, not '%s'.\n", flags.windowed.c_str());
        return 2;
    }
    if (!flags.headless && !engine::Platform::HasDisplay()) {
        std::fprintf(stderr,
                     "No display was found, so no window can open. Run with --headless to play without a window, "
                     "e.g. little-builders --headless --frames 120 --screenshot shot.png\n");
        return 2;
    }
    if (flags.fixedDt > 0) options.fixedDelta = flags.fixedDt;
    options.seed = flags.seed;

    std::string dataDir = DataDirectory(flags.dataDir);
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    if (dataDir.empty() || ec) engine::Log::Warning("The data folder '{}' cannot be used; nothing will be saved", dataDir);
    engine::Application::SetPersistentDataPath(dataDir);
    if (!flags.printSave && !dataDir.empty() && !ec && !DataFolderLock::Own(dataDir))
        std::fprintf(stderr,
                     "Another copy of the game is using the data folder '%s' (or it cannot be written); this "
                     "one will not save.\n",
                     dataDir.c_str());

    if (flags.offline) engine::sdk::Reachability::ForceOffline();

    engine::Runtime runtime;
    if (!runtime.Open(options)) return 1;
    if (flags.printSave) return PrintSave();
    if (!flags.shots.empty()) return WriteShots(runtime, flags.shots, flags.seed);
    if (flags.soak) return RunSoak(runtime, *flags.soak, flags.seed);
    if (!runtime.LoadFirstScene()) return 1;
    if (flags.autoplay) return Autoplay(runtime, *flags.autoplay, flags.seed, flags.screenshot);
    if (flags.monkey) return Monkey(runtime, {*flags.monkey, flags.seed}).Run();
    return runtime.Run(flags.frames, flags.screenshot);
}
