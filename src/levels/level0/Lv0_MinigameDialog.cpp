/*
 * Shows one of two mini-games in a shared pop-up and reports back when it is finished. Both start
 * methods go through Open with the two games swapped, so only the requested one stays active.
 */
#include "src/levels/level0/Lv0_MinigameDialog.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"

namespace Level0 {

namespace {

void PlayPopUp() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayPopUp();
}

}  // namespace

void Lv0_MinigameDialog::Reflect(engine::Reflector& r) {
    r.Field("obj", obj, engine::FieldFlags::Required);
    r.Field("minigame0", minigame0, engine::FieldFlags::Required);
    r.Field("minigame1", minigame1, engine::FieldFlags::Required);
}

void Lv0_MinigameDialog::StartMiniGame0(std::function<void()> onDone) {
    Open(minigame0.Get(), minigame1.Get(), std::move(onDone));
}

void Lv0_MinigameDialog::StartMiniGame1(std::function<void()> onDone) {
    Open(minigame1.Get(), minigame0.Get(), std::move(onDone));
}

void Lv0_MinigameDialog::Deactive() {
    if (obj) obj->SetActive(false);
}

void Lv0_MinigameDialog::Open(MiniGameBase* game, MiniGameBase* other, std::function<void()> onDone) {
    if (!obj || !game || !other) {
        engine::Log::Warning("Lv0_MinigameDialog: a mini-game or the dialog root is missing; skipped");
        // A missing part counts as a finished game, so the caller's flow goes on instead of
        // waiting for a completion that cannot come.
        if (onDone) onDone();
        return;
    }
    PlayPopUp();
    obj->SetActive(true);
    game->Init();
    other->Deactive();
    // The dialog is hidden before onDone runs, so this callback does not close anything onDone
    // opens.
    game->OnComplete = [this, onDone = std::move(onDone)] {
        Deactive();
        if (onDone) onDone();
    };
}

}  // namespace Level0
