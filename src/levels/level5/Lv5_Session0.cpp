/*
 * Runs the session in which a chisel removes obstacles from the can. Setup counts the obstacles,
 * then brings the chisel in behind a blocking image and hands it over once it has arrived. Each
 * loosened obstacle comes to Finish_CheckComplete, which makes it jump away and counts it on
 * landing; when the count equals toWin_, AllRemoved sends the chisel out and calls OnComplete.
 * OnComplete has to be assigned before Setup, which may call it at once.
 */
#include "src/levels/level5/Lv5_Session0.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_ChiselController.h"
#include "src/levels/level5/Lv5_ObstacleController.h"

namespace Level5 {

void Lv5_Session0::Reflect(engine::Reflector& r) {
    r.Field("blockImage", blockImage);
    r.Field("canHouse", canHouse);
    r.Field("session0", session0);
    r.Field("obstacleHigherParentTrans", obstacleHigherParentTrans);
    r.Field("chiselTrans", chiselTrans);
    r.Field("chiselHidePosTrans", chiselHidePosTrans);
    r.Field("chiselShowPosTrans", chiselShowPosTrans);
    r.Field("obstacleHidePosTrans", obstacleHidePosTrans);
    r.Field("obstacleRemovedToWin", obstacleRemovedToWin);
}

void Lv5_Session0::Validate(engine::AssetFaults& faults) const {
    if (!session0) return;
    std::vector<Lv5_ObstacleController*> obstacles;
    session0->GetComponentsInChildren(obstacles, true);
    // Clamped at 0 because a negative number cast to size_t would become a huge required count.
    CheckCount(faults, "session0", size_t(std::max(obstacleRemovedToWin, 0)), "removal to win", obstacles.size(),
               "obstacle");
}

void Lv5_Session0::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    // The tweens' completion callbacks capture this, so the chisel's move and any obstacle still
    // jumping must not outlive the session.
    if (chiselTrans) tweens->Kill(chiselTrans->GetTransform());
    for (Lv5_ObstacleController* obstacle : obstacles_) tweens->Kill(obstacle->GetTransform());
}

void Lv5_Session0::Setup() {
    obstacleRemovedCount = 0;
    if (blockImage) blockImage->SetActive(true);
    if (session0) session0->SetActive(true);
    if (canHouse && canHouse->normalObj) canHouse->normalObj->SetActive(true);
    // Runs after the root is active and before the chisel check, so toWin_ and obstacles_ are
    // fresh on each Setup, even when the session is skipped.
    CountObstacles();
    Lv5_ChiselController* chisel = chiselTrans.Get();
    if (!chisel || !chiselHidePosTrans || !chiselShowPosTrans) {
        engine::Log::Warning("Lv5_Session0: no chisel or its places; the session is skipped");
        if (OnComplete) OnComplete();
        return;
    }
    engine::Transform* trans = chisel->GetTransform();
    trans->SetPosition(chiselHidePosTrans->Position());
    chisel->GetGameObject()->SetActive(true);
    // The child gets control about 3 seconds after Setup: 2 of waiting and 1 of sliding in. The
    // blocking image stays up until then, and SetupThisItem is called only with the chisel at its
    // show position.
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(
        kChiselWait,
        [this, trans] {
            if (!chiselShowPosTrans) return;
            TweenManager::TweenMoveTime(trans, chiselShowPosTrans->Position(), kChiselInSeconds, false)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([this] {
                    if (blockImage) blockImage->SetActive(false);
                    if (chiselTrans) chiselTrans->SetupThisItem();
                });
        },
        true));
}

void Lv5_Session0::CountObstacles() {
    obstacles_.clear();
    if (session0) session0->GetComponentsInChildren(obstacles_, true);
    // An obstacle the chisel cannot reach would leave the child with no way to finish.
    int reachable = 0;
    // Obstacles out of reach stay in obstacles_ and only lower the target. Without a chisel, every
    // obstacle counts as reachable.
    for (Lv5_ObstacleController* obstacle : obstacles_) {
        if (!chiselTrans || chiselTrans->InReach(glm::vec2(obstacle->GetTransform()->Position()))) {
            ++reachable;
            continue;
        }
        engine::Log::Warning("Lv5_Session0: obstacle '{}' is out of the chisel's reach; it is not needed",
                             obstacle->GetGameObject()->Name());
    }
    // With 12 authored and 10 in reach, the session ends after 10; with 15 in reach it still ends
    // after 12.
    toWin_ = std::min(obstacleRemovedToWin, reachable);
    if (toWin_ < obstacleRemovedToWin)
        engine::Log::Warning("Lv5_Session0: {} of {} obstacles can be removed; the session ends after {}", reachable,
                             obstacleRemovedToWin, toWin_);
}

void Lv5_Session0::Act_MoveObstacleToHigherParent(engine::Transform* obstacle) {
    if (obstacle && obstacleHigherParentTrans) obstacle->SetParent(obstacleHigherParentTrans.Get());
}

void Lv5_Session0::DragChiselToRight() {
    // The list is not shortened as obstacles are removed, so this call reaches the removed ones
    // too.
    for (Lv5_ObstacleController* obstacle : obstacles_) obstacle->ReturnObstacleToLowerParent();
}

void Lv5_Session0::Finish_CheckComplete(engine::Transform* obstacle) {
    if (!obstacle) return;
    glm::vec3 to = obstacle->Position();
    // Only y changes, so the obstacle lands straight below or above the place it came loose from.
    // Without a hide position it jumps on the spot.
    if (obstacleHidePosTrans) to.y = obstacleHidePosTrans->Position().y;
    TweenManager::TweenJumpTime(obstacle, to, kJumpPower * CanvasScale(), 1, kJumpSeconds, false)
        .OnComplete([this] {
            // Counted on landing, so the last obstacle has finished its jump before the session
            // closes. The test is for equality, so AllRemoved runs once even if more obstacles
            // land later: with 12 to win, a thirteenth makes 13 and does nothing. Each obstacle
            // must be passed in once, since a second call would count it again.
            ++obstacleRemovedCount;
            if (obstacleRemovedCount == toWin_) AllRemoved();
        });
}

void Lv5_Session0::AllRemoved() {
    if (blockImage) blockImage->SetActive(true);
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    Lv5_ChiselController* chisel = chiselTrans.Get();
    if (!chisel) return;
    // Disabled before its position is read and the exit tween starts. Only x is replaced, so the
    // chisel leaves sideways at the height where the child left it.
    chisel->DisableThisItem();
    glm::vec3 to = chisel->GetTransform()->Position();
    if (chiselHidePosTrans) to.x = chiselHidePosTrans->Position().x;
    TweenManager::TweenMoveTime(chisel->GetTransform(), to, kChiselOutSeconds, false)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] {
            // The block is lifted before OnComplete, so a block that the callback raises stays up.
            if (blockImage) blockImage->SetActive(false);
            if (OnComplete) OnComplete();
        });
}

void Lv5_Session0::CloseSession() {
    if (session0) session0->SetActive(false);
}

float Lv5_Session0::CanvasScale() const { return chiselTrans ? chiselTrans->CanvasScale() : 1; }

}  // namespace Level5
