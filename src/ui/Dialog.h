#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class DialogBase;
class DialogSO;

// The dialog manager, on the dialog canvas under the persistent root: opens dialogs by name from
// "Dialog Prefabs", keeps the open ones in order (the last on top) with a dimming background behind
// the top one, and keeps closed dialogs for reuse; dialog objects are never destroyed.
class Dialog : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Dialog";
    const char* TypeName() const override { return kTypeName; }

    // One open dialog and its callbacks.
    class DialogData {
    public:
        using Callback = std::function<void(DialogData&)>;

        DialogData(std::string dialogName, DialogBase* dialog, bool isClickOutToClose, Callback onSetupDialog,
                   Callback onCloseDialog);

        // Run when the dialog becomes the top one and when it closes.
        Callback onSetupDialog;
        Callback onCloseDialog;
        // Whether a tap on the dimming background closes the dialog.
        bool isClickOutToClose = true;

        const std::string& DialogName() const { return dialogName; }
        DialogBase* Dialog() const { return dialog.Get(); }

    private:
        std::string dialogName;
        engine::Ref<DialogBase> dialog;
    };

    // The manager, made on first use: the dialog canvas instantiated under the persistent root. Null
    // (with a log line) while "Dialog Prefabs" or its canvas cannot be loaded.
    static Dialog* Instance();

    // Opens the dialog named dialogName, reusing a closed one of that name, and returns it (null
    // when no template has that name). Any open dialogs are closed first.
    DialogBase* OpenDialog(const std::string& dialogName, bool isClickOutToClose = true,
                           DialogData::Callback onSetupDialog = nullptr, DialogData::Callback onCloseDialog = nullptr);
    // Opens "Preview dialog" for level order, closable by a tap outside.
    DialogBase* OpenPreviewDialog(int order, bool isUpdate = false, DialogData::Callback onCloseDialog = nullptr);
    // Closes the top dialog; nothing when none is open.
    void CloseCurrentDialog();
    // Closes the top dialog until none is open.
    void CloseAllCurrentDialogs();
    // Whether that dialog object is among the open ones.
    static bool CheckOpeningDialog(const DialogBase* dialog);

    bool IsOpenDialog() const { return isOpenDialog_; }

    static std::shared_ptr<DialogSO> dialogSO;
    // Raised when a dialog opens while none is open.
    static std::function<void()> OnTheFirstDialogOpen;

    // The open dialogs, the last one on top.
    std::vector<std::shared_ptr<DialogData>> listOpeningDialogs;
    // The dimming background: child 0 of the canvas, with an image and an event trigger.
    engine::Ref<engine::GameObject> blurBg;
    // Closed dialogs kept for reuse, by name.
    std::map<std::string, std::vector<engine::Ref<DialogBase>>> listAvailableDialog;

private:
    static engine::Ref<Dialog> instance;

    // Binds the dimming background: hidden, and a press on it closes the top dialog.
    void SetupBackground();
    // A closed dialog of that name, or a new one from its template; null when there is neither.
    DialogBase* TakeDialog(const std::string& dialogName);
    // The set-up of the top dialog: its set-up callback, then whether the background catches taps.
    void SetupTopDialog();

    bool isOpenDialog_ = false;
};
