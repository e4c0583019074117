#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/common/ParticleSystemCallMaster.h"

namespace Level2 {

class Lv2_Gameplay;

// The milk car: it drives in under the pipes, its tank fills with the milk, the milk takes the colour
// the child chose, and it drives away once the brush has been dipped.
class Lv2_MilkCar : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_MilkCar";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // World units per second of the car.
    static constexpr float kVelocity = 10;
    // Seconds the tank takes to fill.
    static constexpr float kFillSeconds = 2;

    // The tank's lid and the milk seen through it, drawn over whatever stands at the car.
    void ShowFrontLayer(bool lid, bool milk);
    void GoIn(std::function<void()> onComplete);
    void GoOut(std::function<void()> onComplete);
    // Fills the tank while the milk runs in from the pipes.
    void UpMilk(std::function<void()> onComplete);
    void SetMilkColor(int order);

    // The moving car.
    engine::Ref<engine::RectTransform> carTrans;
    // The milk in the tank, a filled image.
    engine::Ref<engine::Image> water;
    // Start and end of the milk stream; the end is also where the brush drips.
    std::vector<engine::Ref<engine::Transform>> waterPos;
    engine::Ref<engine::GameObject> lidInLayer;
    engine::Ref<engine::GameObject> waterInLayer;
    engine::Ref<engine::Transform> showPos;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void Drive(engine::Transform* from, engine::Transform* to, bool bounce, std::function<void()> onComplete);

    std::shared_ptr<ParticleSystemCallMaster::Par> waterLoop;
};

}  // namespace Level2
