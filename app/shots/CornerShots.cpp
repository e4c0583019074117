/*
 * Walks through the grown-ups' corner as a user would: opens the home screen, opens the gate,
 * answers it, then saves the homes' pictures from the panel. The order matters, as each step works
 * on what the one before left open. A missing home screen or gate ends the run at once, while
 * later failures are gathered so that the dialogs still get closed.
 */
#include "app/shots/CornerShots.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/Dialog.h"
#include "src/ui/GrownUpsPanel.h"
#include "src/ui/HomePictures.h"
#include "src/ui/menu/HomeScreenUI.h"

namespace {

// Frames for a scene change, and for a dialog to scale in before its picture.
constexpr int kSceneFrames = 600;
constexpr int kSettleFrames = 45;

bool StepFrames(engine::Runtime& runtime, int frames) {
    for (int i = 0; i < frames; ++i)
        if (!runtime.Step()) return false;
    return true;
}

bool Capture(engine::Runtime& runtime, const std::string& dir, const char* name) {
    // The settling frames are stepped without capture; only the one extra frame after them is
    // captured and saved.
    if (!StepFrames(runtime, kSettleFrames) || !runtime.Step(true)) return false;
    return runtime.SaveScreenshot((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
}

GrownUpsPanel* OpenPanel() {
    Dialog* dialogs = Dialog::Instance();
    if (!dialogs || dialogs->listOpeningDialogs.empty()) return nullptr;
    // The cast gives null when the dialog on top is of another kind, which the caller treats as a
    // failed save.
    return dynamic_cast<GrownUpsPanel*>(dialogs->listOpeningDialogs.back()->Dialog());
}

HomeScreenUI* OpenHomeScreen(engine::Runtime& runtime) {
    runtime.Scenes().LoadScene("HomeScreen");
    // The name is tested before each step, so a home screen that is already active costs no
    // waiting.
    for (int i = 0; i < kSceneFrames && runtime.Scenes().GetActiveScene().Name() != "HomeScreen"; ++i)
        if (!runtime.Step()) return nullptr;
    engine::GameObject* canvas = runtime.GetWorld().Find("Canvas");
    return canvas && StepFrames(runtime, 2) ? canvas->GetComponent<HomeScreenUI>() : nullptr;
}

}  // namespace

int RunCornerShots(engine::Runtime& runtime, const std::string& dir) {
    HomeScreenUI* home = OpenHomeScreen(runtime);
    if (!home) {
        engine::Log::Error("Corner shots: the home screen did not open");
        return 1;
    }
    home->OpenGrownUpsCorner();
    ParentalGate* gate = ParentalGate::Current();
    if (!gate || !Capture(runtime, dir, "grown-ups-gate")) {
        engine::Log::Error("Corner shots: no picture of the parental gate");
        return 1;
    }
    // Takes the right answer from the gate's own question, so the run passes whatever was asked.
    gate->Choose(gate->CurrentQuestion().correctIndex);
    bool written = Capture(runtime, dir, "grown-ups-panel");
    // The homes' pictures land beside the shots, never in the user's own pictures folder.
    GrownUpsPanel* panel = OpenPanel();
    HomePictures::SetFolderOverride(dir);
    if (panel) panel->SavePictures();
    HomePictures::SetFolderOverride("");
    // Evaluated left to right: the last picture is taken only when the panel exists and its save
    // went well.
    bool saved = panel && panel->LastSave() && panel->LastSave()->Ok() && Capture(runtime, dir, "grown-ups-pictures-saved");
    if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseAllCurrentDialogs();
    if (!written) engine::Log::Error("Corner shots: no picture of the grown-ups' panel");
    if (!saved) engine::Log::Error("Corner shots: the homes' pictures were not saved, or the panel after it not pictured");
    return written && saved ? 0 : 1;
}
