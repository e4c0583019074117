/*
 * Polls two keys each frame and turns them into screen actions. Escape goes to one receiver at a
 * time: the parental gate first, then the open dialog, then the screen's back button. The early
 * returns keep one press from closing two layers. F11 flips full screen through the game settings.
 */
#include "src/ui/ShortcutKeys.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "src/core/settings/GameSettings.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"

void ShortcutKeys::Reflect(engine::Reflector& r) { r.Field("backBtn", backBtn); }

void ShortcutKeys::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F11)) ToggleFullScreen();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
}

void ShortcutKeys::Back() {
    if (ParentalGate* gate = ParentalGate::Current()) {
        gate->Close();
        return;
    }
    Dialog* dialogs = Dialog::Instance();
    if (dialogs && dialogs->IsOpenDialog()) {
        dialogs->CloseCurrentDialog();
        return;
    }
    CustomButton* back = backBtn.Get();
    // A missing back button and one whose btn is unset both end up as a null button, so a single
    // test below covers them.
    engine::Button* button = back ? back->btn.Get() : nullptr;
    // A back button hidden or switched off (a blocked screen) does nothing for the key either.
    if (!button || !button->GetGameObject()->ActiveInHierarchy() || !button->IsInteractable()) return;
    button->OnClick().Invoke();
}

void ShortcutKeys::ToggleFullScreen() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform || !platform->CanSwitchFullScreen()) return;
    GameSettings::SetFullScreen(!platform->IsFullScreen());
}
