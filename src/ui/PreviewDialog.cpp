/*
 * Fills the level preview and starts the game from it. Setup puts in the title and picture for a
 * level and chooses between the play button and the update notice; a press on play closes the
 * dialog, reports the level and loads the gameplay scene. The level played is not handed over
 * here: it has to be set in GameManager already.
 */
#include "src/ui/PreviewDialog.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/services/GAManagerCustom.h"
#include "src/ui/Dialog.h"

namespace {

// The entry for a level, or null (with a log line) when the list has none.
template <class T>
const T* LevelEntry(const std::vector<T>& list, int order, const char* what) {
    // With five entries, orders 0 to 4 give an entry, while 5 or -1 gives null. The pointer goes
    // into the list itself, so it is for immediate use.
    if (order >= 0 && order < int(list.size())) return &list[size_t(order)];
    engine::Log::Warning("Preview dialog: no {} for level {}", what, order);
    return nullptr;
}

}  // namespace

void PreviewDialog::Reflect(engine::Reflector& r) {
    DialogBase::Reflect(r);
    r.Field("titleText", titleText, engine::FieldFlags::Required);
    r.Field("updateTextObj", updateTextObj, engine::FieldFlags::Required);
    r.Field("playBtn", playBtn, engine::FieldFlags::Required);
    r.Field("bgImage", bgImage, engine::FieldFlags::Required);
}

void PreviewDialog::Start() {
    DialogBase::Start();
    engine::Button* play = playBtn.Get();
    if (!play) return;
    play->OnClick().RemoveAllListeners();
    play->OnClick().AddListener(this, &PreviewDialog::OnClickPlay);
}

void PreviewDialog::OnClickPlay() {
    if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseCurrentDialog();
    // Reports the game manager's current level, since Setup does not store the order it was given.
    if (GameManager* game = GameManager::Instance()) GAManagerCustom::Instance()->TrackLevel(game->CurrentLevel());
    LoadSceneManager::LoadScene("Gameplay", [] {});
}

void PreviewDialog::Setup(int order, bool isUpdate) {
    if (GameManager* game = GameManager::Instance()) {
        engine::Text* title = titleText.Get();
        // The lookup runs before the check for the text object; when there is no entry, the title
        // stays as it was.
        if (const std::string* text = LevelEntry(game->TitleLevel(), order, "title"); title && text)
            title->SetText(*text);
        engine::Image* picture = bgImage.Get();
        if (picture && game->gameSources) {
            if (const auto* sprite = LevelEntry(game->gameSources->previewLevelImage, order, "picture"))
                picture->SetSprite(*sprite);
        }
    }
    if (engine::GameObject* notice = updateTextObj.Get()) notice->SetActive(isUpdate);
    // The opposite of the notice above: a level that needs an update cannot be started from here.
    if (engine::Button* play = playBtn.Get()) play->GetGameObject()->SetActive(!isUpdate);
}
