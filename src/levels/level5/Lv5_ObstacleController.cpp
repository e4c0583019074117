/*
 * Wears down one piece of crust under the chisel and reports it to the session when it comes
 * loose. Hits and pressing have separate counters, and whichever runs out first leads to Remove.
 * From then on removed_ blocks both collision handlers and the return to the old parent.
 */
#include "src/levels/level5/Lv5_ObstacleController.h"


#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "engine/core/Random.h"
#include "src/levels/level5/Lv5_Session0.h"

namespace Level5 {

void Lv5_ObstacleController::Reflect(engine::Reflector& r) {
    r.Field("thisItemCollider", thisItemCollider);
    r.Field("session", session);
    r.Field("startRotation", startRotation);
    r.Field("currentHP", currentHP);
    r.Field("currentStayHP", currentStayHP);
}

void Lv5_ObstacleController::Awake() {
    if (!thisItemCollider) thisItemCollider = GetComponent<engine::BoxCollider2D>();
    originalParentTrans_ = GetTransform()->Parent();
}

void Lv5_ObstacleController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Only the chisel carries the tag that counts, so touching other bodies costs nothing.
    if (removed_ || !collision.CompareTag("Player")) return;
    if (session) session->Act_MoveObstacleToHigherParent(GetTransform());
    GetTransform()->SetAsLastSibling();
    --currentHP;
    // The turn is measured from startRotation, so wobbles do not add up: a rest of 30 degrees
    // gives 25 to 35 after any number of hits.
    float wobble = engine::Random::Range(-kWobbleDegrees, kWobbleDegrees);
    engine::tween::RotateLocal(GetTransform(), {0, 0, startRotation + wobble}, kWobbleSeconds);
    ParticleSystemCallMaster::PlayParticle(GetTransform(), "Big star up");
    // With currentHP at 2, the first hit leaves 1 and stops here, and the second reaches 0 and
    // removes the piece.
    if (currentHP != 0) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->Blood();
    Remove();
}

void Lv5_ObstacleController::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (removed_ || !collision.CompareTag("Player")) return;
    // The count is not reset between contacts, so short presses add up: from 45, the 45th step
    // removes the piece.
    if (--currentStayHP <= 0) Remove();
}

void Lv5_ObstacleController::Remove() {
    // Set before the session is told, so a check of Removed or a call to return the piece already
    // sees it as loose.
    removed_ = true;
    if (thisItemCollider) thisItemCollider->SetEnabled(false);
    if (session) session->Finish_CheckComplete(GetTransform());
}

void Lv5_ObstacleController::ReturnObstacleToLowerParent() {
    if (!removed_ && originalParentTrans_ && GetTransform()->Parent() != originalParentTrans_.Get())
        GetTransform()->SetParent(originalParentTrans_.Get());
}

}  // namespace Level5
