#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace Level5 {

class Lv5_Session0;

// The chisel, a kinematic body tagged "Player" moved by the finger. It strikes only while it moves left
// or straight up or down: moving right it is lifted off the can (its collider off). It never leaves a
// box about the world's centre.
class Lv5_ChiselController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_ChiselController";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    static constexpr float kPressScale = 1.3f;
    static constexpr float kScaleSeconds = 0.15f;

    // The chisel is in place: it may be taken.
    void SetupThisItem();
    // Whether the finger can take it.
    bool Ready() const { return bool(down_); }
    // All obstacles are gone: the chisel can no longer be taken.
    void DisableThisItem();
    // Where a drag to world point target puts the chisel: inside the box.
    glm::vec2 Clamp(glm::vec2 target) const;
    // Whether a point lies in the box the chisel may move in.
    bool InReach(glm::vec2 world) const;
    // World units per canvas unit.
    float CanvasScale() const;

    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<engine::Image> thisItemImage;
    engine::Ref<engine::BoxCollider2D> itemCollider;
    engine::Ref<engine::Rigidbody2D> rb2D;
    engine::Ref<Lv5_Session0> session;
    // Canvas units about the world's centre.
    float offsetBoundary_RightX = 1000;
    float offsetBoundary_LeftX = 1000;
    float offsetBoundary_TopY = 500;
    float offsetBoundary_BottomY = 800;

private:
    void PointerDown(engine::PointerEventData& data);
    void Drag(engine::PointerEventData& data);
    void PointerUp(engine::PointerEventData& data);
    void Listen(bool on);

    glm::vec2 mouseStartPos_{0};
    glm::vec2 thisGOStartPos_{0};
    engine::ListenerToken down_, drag_, up_;
};

}  // namespace Level5
