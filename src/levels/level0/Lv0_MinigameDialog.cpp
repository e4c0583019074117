#include "src/levels/level0/Lv0_MinigameDialog.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/TweenManager.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"

namespace Level0 {

namespace {

// Seconds of the panel's flight in or out.
constexpr float kPanelTime = 0.5f;
// The depth scale stays 1 so positions under the panel can still be turned into its local space.
constexpr glm::vec3 kClosedScale{0, 0, 1};
constexpr glm::vec3 kOpenScale{1, 1, 1};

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
        if (onDone) onDone();
        return;
    }
    PlayPopUp();
    obj->SetActive(true);
    game->Init();
    other->Deactive();
    game->OnComplete = [this, onDone = std::move(onDone)] {
        Deactive();
        if (onDone) onDone();
    };
}

void Lv0_MinigameDialog::PanelIn(engine::RectTransform* panel, std::function<void()> onDone) {
    TweenManager::TweenMoveAnchorTime(panel, {0, 0}, kPanelTime);
    TweenManager::TweenScaleTime(panel, kClosedScale, kOpenScale, kPanelTime).OnComplete(std::move(onDone));
}

void Lv0_MinigameDialog::PanelOut(engine::RectTransform* panel, glm::vec2 to, std::function<void()> onDone) {
    TweenManager::TweenMoveAnchorTime(panel, to, kPanelTime);
    TweenManager::TweenScaleTime(panel, kOpenScale, kClosedScale, kPanelTime).OnComplete(std::move(onDone));
}

}  // namespace Level0
