#include "src/ui/menu/HomeScreenUI.h"

#include "engine/reflect/Reflector.h"
#include "src/core/LoadSceneManager.h"
#include "src/ui/CustomButton.h"

void HomeScreenUI::Reflect(engine::Reflector& r) {
    r.Field("settingBtn", settingBtn);
    r.Field("playBtn", playBtn, engine::FieldFlags::Required);
}

void HomeScreenUI::Start() {
    if (CustomButton* play = playBtn.Get()) play->AddListener([] { LoadSceneManager::LoadScene("MenuScreen"); });
}
