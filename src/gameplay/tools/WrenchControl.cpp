/*
 * Drives the wrench with two tweens, a sinking move on rect and a turn on imageTrans. PlayAnim
 * starts both, Pause kills both, and isPlaying with startPos carries an unfinished drive from one
 * hold to the next. Only the sinking move ends a drive, through Done.
 */
#include "src/gameplay/tools/WrenchControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/RectTransform.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

// Turn of the picture per drive, degrees (clockwise).
constexpr float kWrenchTurn = -720;

}  // namespace

void WrenchControl::Reflect(engine::Reflector& r) {
    r.Field("rect", rect, engine::FieldFlags::Required);
    r.Field("imageTrans", imageTrans, engine::FieldFlags::Required);
    r.Field("time", time);
    r.Field("velocity", velocity);
}

void WrenchControl::SetDefault() {
    ResetPos();
    OnComplete = nullptr;
    isPlaying = false;
}

void WrenchControl::ResetPos() {
    if (imageTrans) imageTrans->SetLocalEulerAngles({0, 0, 0});
}

void WrenchControl::PlayAnim() {
    if (!tooltweens::HasParts(*this, {bool(rect), bool(imageTrans)})) return;
    float y = rect->AnchoredPosition().y;
    // startPos is taken only for a new drive; taking it again on a resume would push the end point
    // lower.
    if (!isPlaying) {
        isPlaying = true;
        startPos = y;
    }
    tooltweens::Spin(imageTrans.Get(), kWrenchTurn, time);
    // Starting at 300 and resumed at 200, the wrench has 115 of 215 left, so with time at 3 this
    // gives about 1.6 seconds down to 85.
    float left = tooltweens::RemainingTime(time, heigh - (startPos - y), heigh);
    TweenManager::TweenMoveAnchorTimeY(rect.Get(), startPos - heigh, left)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Done(); });
}

// A resumed turn is given the full time again and outlasts the move, so Pause stops it here. The
// callback comes last, with isPlaying already false, so it can start a new drive.
void WrenchControl::Done() {
    isPlaying = false;
    Pause();
    tooltweens::Call(OnComplete);
}

void WrenchControl::Pause() { tooltweens::Kill({rect.Get(), imageTrans.Get()}); }

void WrenchControl::MoveTo(glm::vec2 pos, std::function<void()> onDone) {
    if (!tooltweens::HasParts(*this, {bool(rect)})) return;
    // pos is in world units but heigh in canvas units, hence the scale: at 0.5 the wrench hovers
    // 107.5 above pos.
    glm::vec3 hover{pos.x, pos.y + heigh * GameplayManager::CanvasScale(), 0};
    TweenManager::TweenMoveVelocity(rect.Get(), hover, 2 * velocity, false)
        .OnComplete([onDone = std::move(onDone)] { tooltweens::Call(onDone); });
}
