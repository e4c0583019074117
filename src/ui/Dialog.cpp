/*
 * Opens and closes dialogs on one shared canvas and keeps closed ones for reuse. OpenDialog takes
 * a dialog from the closed ones or instantiates it from dialogSO, closes what is open, then lists
 * it and runs its setup callback. CloseCurrentDialog unlists the last entry, stores its dialog
 * under its name and either sets up the entry below or hides the background. The list's last entry
 * is the current dialog, and isOpenDialog_ tells a first opening from a replacement.
 */
#include "src/ui/Dialog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/Master.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSource.h"
#include "src/ui/DialogBase.h"
#include "src/ui/DialogSO.h"
#include "src/ui/PreviewDialog.h"

engine::Ref<Dialog> Dialog::instance;
std::shared_ptr<DialogSO> Dialog::dialogSO;
std::function<void()> Dialog::OnTheFirstDialogOpen;

// Inside the initialisers the bare names mean the parameters, so the moves empty the arguments and
// not the members of the same name.
Dialog::DialogData::DialogData(std::string dialogName, DialogBase* dialog, bool isClickOutToClose,
                               Callback onSetupDialog, Callback onCloseDialog)
    : onSetupDialog(std::move(onSetupDialog)),
      onCloseDialog(std::move(onCloseDialog)),
      isClickOutToClose(isClickOutToClose),
      dialogName(std::move(dialogName)),
      dialog(dialog) {}

Dialog* Dialog::Instance() {
    // The canvas is made on first use, and again if the earlier one was destroyed, since the Ref
    // then gives null.
    if (Dialog* existing = instance.Get()) return existing;
    dialogSO = LoadSource::LoadObject<DialogSO>("Dialog Prefabs");
    Zav::Common::DDOL* root = Zav::Common::DDOL::Instance();
    if (!dialogSO || !dialogSO->dialogCanvas || !root) return nullptr;
    engine::GameObject* canvas = engine::Instantiate(*dialogSO->dialogCanvas, root->GetTransform());
    Dialog* created = canvas ? canvas->GetComponent<Dialog>() : nullptr;
    if (!created) {
        engine::Log::Error("The dialog canvas has no Dialog");
        if (canvas) canvas->GetWorld()->Destroy(canvas);
        return nullptr;
    }
    // instance is set only once a Dialog has been found, so a failed attempt leaves it empty and
    // the next call tries again.
    instance = created;
    created->SetupBackground();
    return created;
}

void Dialog::SetupBackground() {
    engine::Transform* canvas = GetTransform();
    if (canvas->ChildCount() == 0) {
        engine::Log::Error("The dialog canvas has no dimming background");
        return;
    }
    // The canvas template must have the dimming background as its first child; it is looked up by
    // position, not by name.
    engine::GameObject* background = canvas->GetChild(0)->GetGameObject();
    blurBg = background;
    background->SetActive(false);
    auto* trigger = background->GetComponent<engine::EventTrigger>();
    if (!trigger) {
        engine::Log::Error("The dimming background {} has no EventTrigger", background->Path());
        return;
    }
    using Zav::Common::Master;
    // Existing PointerDown listeners are dropped first, so that one tap closes one dialog.
    Master::RemoveAllEventTriggerListener(trigger, engine::EventTriggerType::PointerDown);
    Master::AddEventTriggerListener(trigger, engine::EventTriggerType::PointerDown,
                                    [this](engine::PointerEventData&) { CloseCurrentDialog(); });
}

DialogBase* Dialog::TakeDialog(const std::string& dialogName) {
    auto available = listAvailableDialog.find(dialogName);
    if (available != listAvailableDialog.end()) {
        std::vector<engine::Ref<DialogBase>>& closed = available->second;
        // Dialogs destroyed since they were closed leave null Refs behind; dropping them makes
        // sure that front() below is a live one.
        std::erase_if(closed, [](const engine::Ref<DialogBase>& d) { return !d; });
        if (!closed.empty()) {
            DialogBase* reused = closed.front().Get();
            // A reused dialog leaves the closed list, so it cannot be handed out a second time
            // while it is open.
            closed.erase(closed.begin());
            return reused;
        }
    }
    std::shared_ptr<engine::Template> prefab = dialogSO ? dialogSO->FindDialog(dialogName) : nullptr;
    if (!prefab) {
        engine::Log::Error("Dialog Prefabs has no dialog named '{}'", dialogName);
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*prefab, GetTransform());
    DialogBase* dialog = made ? made->GetComponent<DialogBase>() : nullptr;
    if (!dialog) {
        engine::Log::Error("The dialog '{}' has no DialogBase", dialogName);
        if (made) made->GetWorld()->Destroy(made);
    }
    return dialog;
}

DialogBase* Dialog::OpenDialog(const std::string& dialogName, bool isClickOutToClose,
                               DialogData::Callback onSetupDialog, DialogData::Callback onCloseDialog) {
    // Taking the dialog comes before closing the others, so an unknown name leaves the open
    // dialogs untouched. It also means that reopening a name that is open now cannot reuse that
    // instance, which is not yet among the closed ones.
    DialogBase* dialog = TakeDialog(dialogName);
    if (!dialog) return nullptr;
    auto data = std::make_shared<DialogData>(dialogName, dialog, isClickOutToClose, std::move(onSetupDialog),
                                             std::move(onCloseDialog));
    if (isOpenDialog_)
        CloseAllCurrentDialogs();
    else if (std::function<void()> first = OnTheFirstDialogOpen)
        first();
    // Closing the last open dialog above resets this flag, so it has to be set after that step.
    isOpenDialog_ = true;
    listOpeningDialogs.push_back(data);
    if (engine::GameObject* background = blurBg.Get()) {
        background->SetActive(true);
        background->GetTransform()->SetAsLastSibling();
    }
    dialog->OpenDialog();
    SetupTopDialog();
    return dialog;
}

DialogBase* Dialog::OpenPreviewDialog(int order, bool isUpdate, DialogData::Callback onCloseDialog) {
    auto setup = [order, isUpdate](DialogData& data) {
        // A dialog of another type under this name is opened all the same, just without the setup.
        if (auto* preview = dynamic_cast<PreviewDialog*>(data.Dialog())) preview->Setup(order, isUpdate);
    };
    return OpenDialog("Preview dialog", true, setup, std::move(onCloseDialog));
}

void Dialog::SetupTopDialog() {
    if (listOpeningDialogs.empty()) return;
    // The shared pointer and the copied callback stay valid even if the setup closes this dialog
    // and its entry leaves the list.
    std::shared_ptr<DialogData> top = listOpeningDialogs.back();
    if (DialogData::Callback setup = top->onSetupDialog) setup(*top);
    // Without click-out, taps on the background reach whatever lies below it.
    engine::GameObject* background = blurBg.Get();
    if (auto* image = background ? background->GetComponent<engine::Image>() : nullptr)
        image->SetRaycastTarget(top->isClickOutToClose);
}

void Dialog::CloseCurrentDialog() {
    if (listOpeningDialogs.empty()) return;
    std::shared_ptr<DialogData> closed = listOpeningDialogs.back();
    // The entry goes before any callback runs, so a callback already sees the list without this
    // dialog.
    listOpeningDialogs.pop_back();
    if (DialogBase* dialog = closed->Dialog()) {
        dialog->CloseDialog();
        listAvailableDialog[closed->DialogName()].emplace_back(dialog);
    }
    engine::GameObject* background = blurBg.Get();
    // Puts the background just before the last child: with four children it gets index 2.
    if (background) background->GetTransform()->SetSiblingIndex(GetTransform()->ChildCount() - 2);
    DialogData::Callback onClose = closed->onCloseDialog;
    if (!listOpeningDialogs.empty()) {
        if (onClose) onClose(*closed);
        // The dialog that is current again gets its setup callback run anew, so setups must bear
        // being repeated.
        SetupTopDialog();
        return;
    }
    isOpenDialog_ = false;
    if (background) background->SetActive(false);
    // The callback comes last because it may open a dialog: the flag is already down, so that
    // counts as a first opening, and the background it shows is not hidden again here.
    if (onClose) onClose(*closed);
}

void Dialog::CloseAllCurrentDialogs() {
    while (!listOpeningDialogs.empty()) CloseCurrentDialog();
}

bool Dialog::CheckOpeningDialog(const DialogBase* dialog) {
    // Reads instance directly, as Instance() would build the canvas just to answer the question.
    Dialog* dialogs = instance.Get();
    if (!dialogs || !dialog) return false;
    return std::any_of(dialogs->listOpeningDialogs.begin(), dialogs->listOpeningDialogs.end(),
                       [dialog](const std::shared_ptr<DialogData>& d) { return d->Dialog() == dialog; });
}
