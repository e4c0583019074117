/*
 * Wires the home screen's controls in Start. Play loads the menu scene directly, while the long
 * press goes through the parental gate, whose callback opens the panel.
 */
#include "src/ui/menu/HomeScreenUI.h"

#include "engine/reflect/Reflector.h"
#include "src/core/LoadSceneManager.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"
#include "src/ui/GrownUpsPanel.h"
#include "src/ui/HoldToOpen.h"

void HomeScreenUI::Reflect(engine::Reflector& r) {
    r.Field("settingBtn", settingBtn);
    r.Field("playBtn", playBtn, engine::FieldFlags::Required);
    r.Field("settingHold", settingHold);
}

void HomeScreenUI::Start() {
    if (CustomButton* play = playBtn.Get()) play->AddListener([] { LoadSceneManager::LoadScene("MenuScreen"); });
    // This is an assignment, so it replaces an earlier handler instead of joining it.
    if (HoldToOpen* hold = settingHold.Get()) hold->onHeld = [this] { OpenGrownUpsCorner(); };
}

void HomeScreenUI::OpenGrownUpsCorner() { ParentalGate::Open(GetTransform(), [] { GrownUpsPanel::Open(); }); }
