/*
 * Polls the network state and shows or hides a blocking overlay to match. Awake keeps one instance
 * alive across scene loads, then Start wires the retry button and begins the polling routine. The
 * button restarts that routine, so a tap tests at once instead of waiting out the interval.
 */
#include "src/ui/widgets/InternetCheckerCanvas.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/services/network/InternetManager.h"

using Zav::Common::InternetManager;

engine::Ref<InternetCheckerCanvas> InternetCheckerCanvas::instance;

void InternetCheckerCanvas::Reflect(engine::Reflector& r) {
    r.Field("blockImage", blockImage, engine::FieldFlags::Required);
    r.Field("dialogTrans", dialogTrans, engine::FieldFlags::Required);
    r.Field("tryAgainButton", tryAgainButton, engine::FieldFlags::Required);
}

void InternetCheckerCanvas::Awake() {
    engine::GameObject* self = GetGameObject();
    if (instance && instance != this) {
        self->GetWorld()->Destroy(self);
        return;
    }
    instance = this;
    self->GetWorld()->DontDestroyOnLoad(self);
}

void InternetCheckerCanvas::Start() {
    // Keeps a duplicate, which Awake has already asked the world to destroy, from starting a
    // second check.
    if (instance != this) return;
    ShowBlocker(false);
    if (engine::Button* button = tryAgainButton.Get()) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(this, &InternetCheckerCanvas::RestartCheck);
    }
    RestartCheck();
}

void InternetCheckerCanvas::RestartCheck() {
    // Without this stop, each tap would leave one more endless loop polling beside the others.
    if (checkInternetCorou) StopRoutine(checkInternetCorou);
    checkInternetCorou = StartRoutine(CheckInternet());
}

engine::Routine InternetCheckerCanvas::CheckInternet() {
    while (true) {
        ShowBlocker(!InternetManager::IsInternetAvailable());
        co_await engine::WaitForSeconds{kCheckSeconds};
    }
}

void InternetCheckerCanvas::ShowBlocker(bool show) {
    if (engine::Transform* dialog = dialogTrans.Get()) dialog->GetGameObject()->SetActive(show);
    if (engine::Image* block = blockImage.Get()) block->GetGameObject()->SetActive(show);
}
