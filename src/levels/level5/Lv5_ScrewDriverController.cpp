/*
 * Moves a screwdriver down together with its screw and picks its picture from the turn of that
 * screw. PlayAnim starts or resumes two tweens on rect, and the end of the vertical one leads
 * through Done to OnComplete. Pause kills the tweens but leaves isPlaying_ set, so the next
 * PlayAnim still knows where the drive began. Turn values come separately, through the
 * Lv5_Gameplay::OnTurningScrew event, and pass through FrameForTurn to Show.
 */
#include "src/levels/level5/Lv5_ScrewDriverController.h"

#include <cmath>

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/SpriteSheetSO.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/gameplay/tools/ToolTweens.h"
#include "src/levels/level5/Lv5_Gameplay.h"

namespace Level5 {

void Lv5_ScrewDriverController::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("rect", rect, FieldFlags::Required);
    r.Field("picture", picture, FieldFlags::Required);
    r.Field("screwDriverSheet", screwDriverSheet, FieldFlags::Required);
    r.Field("time", time);
}

void Lv5_ScrewDriverController::Validate(engine::AssetFaults& faults) const {
    if (screwDriverSheet)
        CheckCount(faults, "screwDriverSheet", kFrames, "turning picture", screwDriverSheet->listSprites.size(),
                   "frame");
}

void Lv5_ScrewDriverController::Awake() {
    Lv5_Gameplay::OnTurningScrew().AddListener(this, &Lv5_ScrewDriverController::ChangeDriverSprite);
}

void Lv5_ScrewDriverController::OnDestroy() {
    Pause();
    Lv5_Gameplay::OnTurningScrew().RemoveListener(this, &Lv5_ScrewDriverController::ChangeDriverSprite);
}

void Lv5_ScrewDriverController::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
    isPlaying_ = false;
}

void Lv5_ScrewDriverController::ResetPos() { Show(0); }

void Lv5_ScrewDriverController::PlayAnim() {
    if (!tooltweens::HasParts(*this, {bool(rect)})) return;
    if (!isPlaying_) {
        isPlaying_ = true;
        startPos_ = rect->AnchoredPosition();
    }
    // The screw's head starts this far right of and above its hole.
    constexpr float kDown = ScrewControl3::heigh;
    constexpr float kLeft = ScrewControl3::kStartX;
    // The height still to go is kDown at the start and kDown / 2 halfway, so a resumed drive is
    // timed for its remainder. Both targets come from startPos_, not from the present place, so
    // pauses never shift the end point. One duration and linear easing on both axes keep the path
    // straight.
    float left = tooltweens::RemainingTime(time, rect->AnchoredPosition().y - (startPos_.y - kDown), kDown);
    TweenManager::TweenMoveAnchorTimeX(rect.Get(), startPos_.x - kLeft, left).SetEase(engine::Ease::Linear);
    TweenManager::TweenMoveAnchorTimeY(rect.Get(), startPos_.y - kDown, left)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Done(); });
}

void Lv5_ScrewDriverController::Done() {
    // Cleared before the callback, so that a PlayAnim called from OnComplete counts as a new drive
    // and takes a new startPos_.
    isPlaying_ = false;
    Pause();
    tooltweens::Call(OnComplete);
}

void Lv5_ScrewDriverController::Pause() { tooltweens::Kill({rect.Get()}); }

int Lv5_ScrewDriverController::FrameForTurn(float v) {
    if (std::isnan(v)) return -1;
    // A scaled size of v, not the true angle: 0.5 and -0.5 both give 90 and picture 2, while 1
    // gives 180 and falls through to picture 0.
    float a = 180 * std::fabs(v);
    if (a < 40) return 0;
    if (a < 70) return 1;
    if (a < 120) return 2;
    if (a < 170) return 3;
    return 0;
}

void Lv5_ScrewDriverController::ChangeDriverSprite(float v) {
    // Only the screwdriver on the screw that turns follows it.
    if (isPlaying_) Show(FrameForTurn(v));
}

void Lv5_ScrewDriverController::Show(int frame) {
    if (frame < 0 || !picture || !screwDriverSheet || frame >= int(screwDriverSheet->listSprites.size())) return;
    frame_ = frame;
    picture->SetSprite(screwDriverSheet->listSprites[size_t(frame)]);
}

}  // namespace Level5
