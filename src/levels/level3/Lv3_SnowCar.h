#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"

namespace Level3 {

// The snow car: the child turns its blade up about its pivot with the finger; once it is fully up
// the snow on it flies.
class Lv3_SnowCar : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_SnowCar";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    // Degrees of the blade, down and fully up.
    static constexpr float kDown = 0;
    static constexpr float kUp = 50;
    // World units per second of the drive, seconds of one turn of the wheels.
    static constexpr float kVelocity = 20;
    static constexpr float kWheelTurn = 0.5f;

    // Blade down, snow on it.
    void Reset();
    // Whether the blade takes the finger.
    void SetInteractable(bool b);
    // Drives to the world point vt, the wheels turning the way it goes; backing in, the hint starts
    // on arrival; then onComplete.
    void MoveTo(glm::vec3 vt, bool isFoward, std::function<void()> onComplete);

    float BladeAngle() const;
    bool IsThrowDone() const { return isThrowDone; }
    bool Interactable() const;

    // The blade is fully up.
    std::function<void()> OnComplete;

    engine::Ref<engine::EventTrigger> bonnetTrans;
    engine::Ref<engine::GameObject> snowOnBonnet;
    engine::Ref<engine::Transform> wheelTrans;
    // Children 0 and 1: the ends of the hint.
    engine::Ref<engine::Transform> tutorialPos;

protected:
    void Start() override;

private:
    void OnPress(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnRelease(engine::PointerEventData& e);
    void Hint();
    // The pointer relative to the blade's pivot.
    glm::vec2 FromPivot(const engine::PointerEventData& e) const;

    float startEuler = 0;
    glm::vec2 startPos{0};
    bool isThrowDone = false;
};

}  // namespace Level3
