#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/DialogBase.h"
#include "src/ui/HomePictures.h"

class CustomButton;

// The grown-ups' corner, opened from the home screen behind a long press and the parental gate:
// switches for music, sounds, easy touch and full screen, "build this home again" for each level (a
// second tap confirms), "save pictures of the homes" (the folder they went to shows after, with a
// tick, or a cross when they could not all be written), and on the desktop a quit button. Each switch
// shows a cross while it is off.
class GrownUpsPanel : public DialogBase {
public:
    static constexpr const char* kTypeName = "GrownUpsPanel";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The dialog name the panel opens under.
    static constexpr const char* kDialogName = "Grown-ups panel";
    // The switches, in the order of switchButtons and switchOffMarks.
    enum Switch { kMusic, kSounds, kEasyTouch, kFullScreen, kSwitchCount };

    // Opens the panel through the dialog manager; null when it cannot be made.
    static GrownUpsPanel* Open();

    // Flips a switch: the setting is stored and takes effect at once.
    void Toggle(int which);
    // The first tap on a level's button asks again (its check mark shows); the second builds the home
    // again: the level's record goes back to the unbuilt home and the save is written.
    void BuildAgain(int level);
    // Writes the pictures of the finished homes and the last photo, and shows where they went.
    void SavePictures();
    // What the last SavePictures did since the panel opened; empty before.
    const std::optional<HomePictures::Result>& LastSave() const { return lastSave_; }
    // Shows each switch as the settings hold it, forgets a pending confirmation and the last save.
    void Refresh();
    // The level whose "build again" waits for its second tap, or -1.
    int PendingBuildAgain() const { return pendingLevel_; }

    std::vector<engine::Ref<CustomButton>> switchButtons;
    // Shown while the matching switch is off.
    std::vector<engine::Ref<engine::GameObject>> switchOffMarks;
    // One per level, index = level number.
    std::vector<engine::Ref<CustomButton>> buildAgainButtons;
    // Shown on a level's button while it waits for the second tap.
    std::vector<engine::Ref<engine::GameObject>> buildAgainConfirms;
    engine::Ref<CustomButton> quitBtn;
    engine::Ref<CustomButton> savePicturesBtn;
    // Where the homes are built to be drawn: an empty object on the panel (never seen).
    engine::Ref<engine::RectTransform> pictureStage;
    // The folder the pictures went to, after a save.
    engine::Ref<engine::Text> picturesFolderText;
    // Shown after a save that wrote every picture, and after one that did not.
    engine::Ref<engine::GameObject> picturesSavedMark;
    engine::Ref<engine::GameObject> picturesFailedMark;
    // Parts that make sense only in a desktop window (full screen, quit): hidden elsewhere.
    std::vector<engine::Ref<engine::GameObject>> desktopOnly;

protected:
    void Start() override;

private:
    static bool IsOn(int which);
    void Quit();

    void ShowSave();

    int pendingLevel_ = -1;
    std::optional<HomePictures::Result> lastSave_;
};
