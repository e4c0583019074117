#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Level5 {

class Lv5_CanHouse;
class Lv5_ChiselController;
class Lv5_ObstacleController;

// The crust knocked off the can: a chisel comes in, the child drags it over the can, and every obstacle
// it strikes (twice, or pressed against long enough) jumps away. The session ends when all that the
// chisel can reach are gone, and the chisel leaves.
class Lv5_Session0 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_Session0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    static constexpr float kChiselWait = 2;
    static constexpr float kChiselInSeconds = 1;
    static constexpr float kChiselOutSeconds = 0.75f;
    static constexpr float kJumpSeconds = 1;
    // Canvas units.
    static constexpr float kJumpPower = 120;

    void Setup();
    void CloseSession();
    // An obstacle struck: drawn above the others (and the chisel) while it is hit.
    void Act_MoveObstacleToHigherParent(engine::Transform* obstacle);
    // An obstacle came loose: it jumps away and is counted.
    void Finish_CheckComplete(engine::Transform* obstacle);
    // The chisel moves right: it strikes nothing, and every obstacle still on goes back in its place.
    void DragChiselToRight();

    // Removals that end the session: the authored number, or fewer when not that many are in reach.
    int ToWin() const { return toWin_; }
    int RemovedCount() const { return obstacleRemovedCount; }
    const std::vector<Lv5_ObstacleController*>& Obstacles() const { return obstacles_; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> blockImage;
    engine::Ref<Lv5_CanHouse> canHouse;
    engine::Ref<engine::GameObject> session0;
    engine::Ref<engine::Transform> obstacleHigherParentTrans;
    engine::Ref<Lv5_ChiselController> chiselTrans;
    engine::Ref<engine::Transform> chiselHidePosTrans;
    engine::Ref<engine::Transform> chiselShowPosTrans;
    // Its y is where removed obstacles jump to.
    engine::Ref<engine::Transform> obstacleHidePosTrans;
    int obstacleRemovedToWin = 12;
    int obstacleRemovedCount = 0;

private:
    // The obstacles under the root, and how many of them must go.
    void CountObstacles();
    void AllRemoved();
    float CanvasScale() const;

    std::vector<Lv5_ObstacleController*> obstacles_;
    int toWin_ = 0;
};

}  // namespace Level5
