#pragma once

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Level5 {

class Lv5_Session0;

// A bit of crust on the can: it comes loose after its hits by the chisel, or after enough physics steps
// pressed by it, and is removed once.
class Lv5_ObstacleController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_ObstacleController";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    static constexpr float kWobbleDegrees = 5;
    static constexpr float kWobbleSeconds = 0.1f;

    // Back under the parent it started in, unless it has come loose.
    void ReturnObstacleToLowerParent();
    bool Removed() const { return removed_; }

    engine::Ref<engine::BoxCollider2D> thisItemCollider;
    engine::Ref<Lv5_Session0> session;
    // The resting turn about z, in degrees.
    float startRotation = 0;
    int currentHP = 2;
    int currentStayHP = 45;

private:
    void Remove();

    engine::Ref<engine::Transform> originalParentTrans_;
    // Set once it came loose, by hits or by pressing: it is never pulled back, struck or counted again.
    bool removed_ = false;
};

}  // namespace Level5
