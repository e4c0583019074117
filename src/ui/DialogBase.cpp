/*
 * Shows and hides one dialog object by toggling it active and moving it among its siblings, while
 * the close button goes through the Dialog manager so that the manager can keep its list of open
 * dialogs right.
 */
#include "src/ui/DialogBase.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"
#include "src/ui/Dialog.h"

void DialogBase::Reflect(engine::Reflector& r) { r.Field("closeBtn", closeBtn); }

void DialogBase::Start() {
    CustomButton* close = closeBtn.Get();
    if (!close) return;
    close->RemoveAllListeners();
    // Captures nothing: the manager is looked up at each press and closes whichever dialog is then
    // on top.
    close->AddListener([] {
        if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseCurrentDialog();
    });
}

void DialogBase::OpenDialog() {
    GetGameObject()->SetActive(true);
    GetTransform()->SetAsLastSibling();
    TweenManager::ScaleOpen(GetTransform());
}

void DialogBase::CloseDialog() {
    // Closing is immediate: a scale-in still running must not go on under the closed dialog.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(GetTransform());
    GetGameObject()->SetActive(false);
    GetTransform()->SetAsFirstSibling();
}
