/*
 * Drives the grown-ups' panel: settings switches, level resets that need two taps, and saving
 * pictures. Open goes through the Dialog manager, whose set-up callback calls Refresh, while Start
 * wires the buttons and refreshes once more. The buttons call the public methods, which change the
 * settings or the save and then bring the marks into line. The pending level and the last save
 * result live only until the next Refresh.
 */
#include "src/ui/GrownUpsPanel.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Reflector.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/ChildActivation.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"

namespace {

// Pairs the settings field a switch reads with the setter that changes it, so reading and flipping
// need no branch for each switch.
struct PanelSwitchRule {
    bool GameSettings::Values::*field;
    void (*set)(bool);
};

// Indexed by the Switch enum, so the rows must keep its order: kEasyTouch is 2 and picks the third
// row.
constexpr PanelSwitchRule kPanelSwitchRules[GrownUpsPanel::kSwitchCount] = {
    {&GameSettings::Values::music, &GameSettings::SetMusic},
    {&GameSettings::Values::sounds, &GameSettings::SetSounds},
    {&GameSettings::Values::easyTouch, &GameSettings::SetEasyTouch},
    {&GameSettings::Values::fullScreen, &GameSettings::SetFullScreen},
};

// Null for an index outside the list as well as for an unset reference, so a list shorter than the
// switches or levels is harmless.
template <class T>
T* PanelRefAt(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

void ShowPanelPart(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

void GrownUpsPanel::Reflect(engine::Reflector& r) {
    DialogBase::Reflect(r);
    r.Field("switchButtons", switchButtons, engine::FieldFlags::Required);
    r.Field("switchOffMarks", switchOffMarks, engine::FieldFlags::Required);
    r.Field("buildAgainButtons", buildAgainButtons, engine::FieldFlags::Required);
    r.Field("buildAgainConfirms", buildAgainConfirms, engine::FieldFlags::Required);
    r.Field("quitBtn", quitBtn);
    r.Field("savePicturesBtn", savePicturesBtn, engine::FieldFlags::Required);
    r.Field("pictureStage", pictureStage, engine::FieldFlags::Required);
    r.Field("picturesFolderText", picturesFolderText, engine::FieldFlags::Required);
    r.Field("picturesSavedMark", picturesSavedMark, engine::FieldFlags::Required);
    r.Field("picturesFailedMark", picturesFailedMark, engine::FieldFlags::Required);
    r.Field("desktopOnly", desktopOnly);
}

GrownUpsPanel* GrownUpsPanel::Open() {
    Dialog* dialogs = Dialog::Instance();
    if (!dialogs) return nullptr;
    // The callback gets the generic dialog, hence the cast; refreshing here clears what an earlier
    // opening left on a reused panel.
    auto setup = [](Dialog::DialogData& data) {
        if (auto* panel = dynamic_cast<GrownUpsPanel*>(data.Dialog())) panel->Refresh();
    };
    return dynamic_cast<GrownUpsPanel*>(dialogs->OpenDialog(kDialogName, true, setup));
}

void GrownUpsPanel::Start() {
    DialogBase::Start();
    for (int i = 0; i < int(switchButtons.size()); ++i)
        if (CustomButton* button = PanelRefAt(switchButtons, i)) {
            button->RemoveAllListeners();
            // The index is captured by value because the loop variable is gone by the time of a
            // press.
            button->AddListener([this, i] { Toggle(i); });
        }
    for (int level = 0; level < int(buildAgainButtons.size()); ++level)
        if (CustomButton* button = PanelRefAt(buildAgainButtons, level)) {
            button->RemoveAllListeners();
            button->AddListener([this, level] { BuildAgain(level); });
        }
    if (CustomButton* quit = quitBtn.Get()) {
        quit->RemoveAllListeners();
        quit->AddListener(this, &GrownUpsPanel::Quit);
    }
    if (CustomButton* save = savePicturesBtn.Get()) {
        save->RemoveAllListeners();
        save->AddListener(this, &GrownUpsPanel::SavePictures);
    }
    engine::Platform* platform = engine::Platform::Current();
    // Being able to switch full screen stands for having a desktop window; with no platform the
    // desktop parts are hidden too.
    const bool desktop = platform && platform->CanSwitchFullScreen();
    for (const auto& part : desktopOnly) ShowPanelPart(part.Get(), desktop);
    Refresh();
}

// Does not check its index: callers must pass 0 to kSwitchCount - 1.
bool GrownUpsPanel::IsOn(int which) { return GameSettings::Current().*kPanelSwitchRules[which].field; }

void GrownUpsPanel::Toggle(int which) {
    if (which < 0 || which >= kSwitchCount) return;
    kPanelSwitchRules[which].set(!IsOn(which));
    // Refreshes the whole panel, so flipping a switch also drops a waiting "build again" and the
    // last save's message.
    Refresh();
}

void GrownUpsPanel::BuildAgain(int level) {
    // Only one level can wait at a time. Tapping 1 and then 3 moves the check mark to 3 and resets
    // nothing; a second tap on 3 resets level 3.
    if (pendingLevel_ != level) {
        pendingLevel_ = level;
        for (int i = 0; i < int(buildAgainConfirms.size()); ++i) ShowPanelPart(PanelRefAt(buildAgainConfirms, i), i == level);
        return;
    }
    // Cleared before the reset, so a further tap on the same level asks again.
    pendingLevel_ = -1;
    ShowPanelPart(PanelRefAt(buildAgainConfirms, level), false);
    if (LocalDataManager* data = LocalDataManager::Instance()) data->ResetLevel(level);
}

void GrownUpsPanel::Refresh() {
    for (int i = 0; i < kSwitchCount; ++i) ShowPanelPart(PanelRefAt(switchOffMarks, i), !IsOn(i));
    pendingLevel_ = -1;
    for (const auto& confirm : buildAgainConfirms) ShowPanelPart(confirm.Get(), false);
    // With no result held, ShowSave hides both marks and empties the folder text.
    lastSave_.reset();
    ShowSave();
}

void GrownUpsPanel::SavePictures() {
    engine::RectTransform* stage = pictureStage.Get();
    if (!stage) return;
    // The stage is seen only by the pictures, and only while they are drawn.
    stage->GetGameObject()->SetActive(true);
    // Returns only when every picture is written or has failed, so the result is complete when it
    // is shown.
    lastSave_ = HomePictures::SaveAll(*stage);
    stage->GetGameObject()->SetActive(false);
    ShowSave();
}

void GrownUpsPanel::ShowSave() {
    // With no home finished and no photo there was nothing to save, and nothing to tell.
    bool saved = lastSave_ && lastSave_->Ok() && lastSave_->written > 0;
    // One missing picture is enough for the cross, even if others were written.
    bool failed = lastSave_ && !lastSave_->Ok();
    ShowPanelPart(picturesSavedMark.Get(), saved);
    ShowPanelPart(picturesFailedMark.Get(), failed);
    // The folder is shown after a failure too, as some pictures may be there. Either flag being
    // true implies that lastSave_ holds a result.
    if (engine::Text* text = picturesFolderText.Get()) text->SetText(saved || failed ? lastSave_->folder : "");
}

void GrownUpsPanel::Quit() {
    if (engine::Platform* platform = engine::Platform::Current()) platform->RequestQuit();
}
