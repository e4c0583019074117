/*
 * Animates a shovel's dig in two halves that the caller starts in turn. PlayAnim0 takes the body
 * from pos0 through pos1 to pos2 and shows the clump; PlayAnim1 tilts it, sends the clump to the
 * target and brings the body from pos2 back to pos0. Later stages start from the completion of a
 * tween before them, and the caller's callbacks are handed along inside the lambdas. SetDefault
 * puts the clump back on the blade, which PlayAnim0 does not do.
 */
#include "src/gameplay/tools/ShovelControl.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/tools/ToolTweens.h"

namespace {

// The lift out of the earth and the swing over the cart, seconds.
constexpr float kLiftTime = 0.24f;
// The clump's flight into the cart, seconds.
constexpr float kFlightTime = 0.4f;

glm::vec3 Tilt(float degrees) { return {0, 0, degrees}; }

}  // namespace

void ShovelControl::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("body", body, FieldFlags::Required);
    r.Field("pieceImage", pieceImage, FieldFlags::Required);
    r.Field("pos0", pos0, FieldFlags::Required);
    r.Field("pos1", pos1, FieldFlags::Required);
    r.Field("pos2", pos2, FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, FieldFlags::Required);
    r.Field("pieceOnBlade", pieceOnBlade);
}

void ShovelControl::SetDefault() {
    if (body && pos0) {
        body->SetLocalEulerAngles(Tilt(0));
        body->SetAnchoredPosition(pos0->AnchoredPosition());
    }
    if (!pieceImage) return;
    pieceImage->SetAnchoredPosition(pieceOnBlade);
    ShowPiece(false);
}

bool ShovelControl::IsPieceActive() const { return pieceImage && pieceImage->GetGameObject()->ActiveSelf(); }

void ShovelControl::ShowPiece(bool show) {
    if (pieceImage) pieceImage->GetGameObject()->SetActive(show);
}

void ShovelControl::PlayAnim0(std::function<void()> onPieceShow, std::function<void()> onComplete) {
    // If a part is missing, neither callback is called.
    if (!tooltweens::HasParts(*this, {bool(body), bool(pieceImage), bool(pos0), bool(pos1), bool(pos2)})) return;
    ShowPiece(false);
    TweenManager::TweenMoveAnchorTime(body.Get(), pos0->AnchoredPosition(), pos1->AnchoredPosition(), time);
    auto lift = [this, onPieceShow = std::move(onPieceShow), onComplete = std::move(onComplete)] {
        // The clump appears 0.2 + 0.2 = 0.4 s after the start, just before the lift ends at 0.2 +
        // 0.24 = 0.44 s.
        StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(time, [this, onPieceShow] {
            ShowPiece(true);
            tooltweens::Call(onPieceShow);
        }));
        TweenManager::TweenMoveAnchorTime(body.Get(), pos1->AnchoredPosition(), pos2->AnchoredPosition(), kLiftTime);
        TweenManager::TweenRotate(body.Get(), Tilt(kTilt), Tilt(0), kLiftTime).OnComplete([onComplete] {
            tooltweens::Call(onComplete);
        });
    };
    TweenManager::TweenRotate(body.Get(), Tilt(0), Tilt(kTilt), time).OnComplete(std::move(lift));
}

void ShovelControl::PlayAnim1(glm::vec3 pos, std::function<void()> onPieceHide, std::function<void()> onComplete) {
    // pos1 plays no part in the tip or the return, so it is not required here.
    if (!tooltweens::HasParts(*this, {bool(body), bool(pieceImage), bool(pos0), bool(pos2)})) return;
    auto back = [this, onPieceHide = std::move(onPieceHide), onComplete = std::move(onComplete)] {
        // Hidden on arrival, at 0.24 + 0.4 = 0.64 s; the return takes another 0.2 s.
        ShowPiece(false);
        tooltweens::Call(onPieceHide);
        TweenManager::TweenMoveAnchorTime(body.Get(), pos2->AnchoredPosition(), pos0->AnchoredPosition(), time);
        TweenManager::TweenRotate(body.Get(), Tilt(kTilt), Tilt(0), time).OnComplete([onComplete] {
            tooltweens::Call(onComplete);
        });
    };
    auto tip = [this, pos, back = std::move(back)] {
        // back is copied, since a lambda that is not mutable cannot move its captures out.
        TweenManager::TweenMoveTime(pieceImage.Get(), pos, kFlightTime, false).OnComplete(back);
    };
    TweenManager::TweenRotate(body.Get(), Tilt(0), Tilt(kTilt), kLiftTime).OnComplete(std::move(tip));
}

// The tween callbacks use this and the parts, so they must not outlive the shovel.
void ShovelControl::OnDestroy() { tooltweens::Kill({body.Get(), pieceImage.Get()}); }
