/*
 * Boils the state of the game down to one place name. PlaceName asks from the top layer down, ad
 * first and scene last, and the first match wins, so a covered scene goes by the name of its
 * cover. Nothing is remembered between calls, and a missing dialog or loading manager counts as
 * nothing shown.
 */
#include "app/monkey/MonkeyPlace.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/Dialog.h"
#include "src/ui/GrownUpsPanel.h"

namespace monkey {

namespace {

int CurrentLevel() {
    GameManager* game = GameManager::Instance();
    // Without a GameManager the play scene is named "level -1", which still has the "level "
    // prefix and so is no overlay.
    return game ? game->CurrentLevel() : -1;
}

bool Loading() {
    LoadSceneManager* loads = LoadSceneManager::Instance();
    engine::Image* panel = loads ? loads->loadScenePanel.Get() : nullptr;
    return panel && panel->GetGameObject()->ActiveSelf();
}

// The name of the dialog on top, empty when none is open.
std::string TopDialog() {
    Dialog* dialogs = Dialog::Instance();
    if (!dialogs || dialogs->listOpeningDialogs.empty() || !dialogs->listOpeningDialogs.back()) return {};
    return dialogs->listOpeningDialogs.back()->DialogName();
}

std::string SceneName(const std::string& scene) {
    if (scene == "HomeScreen") return kHomePlace;
    if (scene == "MenuScreen") return kMenuPlace;
    if (scene == "Gameplay") return LevelPlace(CurrentLevel());
    return scene;
}

}  // namespace

std::string LevelPlace(int level) { return "level " + std::to_string(level); }

std::string PlaceName(engine::Runtime& runtime) {
    if (engine::sdk::AdsTestNetwork::Shared().ShowingFormat()) return kAdPlace;
    if (ParentalGate::Current()) return kGatePlace;
    if (Loading()) return kLoadingPlace;
    std::string dialog = TopDialog();
    if (dialog == GrownUpsPanel::kDialogName) return kPanelPlace;
    if (dialog == "Preview dialog") return kPreviewPlace;
    if (!dialog.empty()) return dialog;
    return SceneName(runtime.Scenes().GetActiveScene().Name());
}

bool IsOverlay(const std::string& place) {
    // Works by exclusion: besides ads, the gate and dialogs, "loading" and a scene name that
    // SceneName passes through unchanged also give true.
    return place != kHomePlace && place != kMenuPlace && !place.starts_with("level ");
}

}  // namespace monkey
