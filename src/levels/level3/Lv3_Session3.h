#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace Level3 {

class Lv3_Gameplay;
class Lv3_SnowCar;

// The snow: a snow bank slides in and the snow car backs up to it twice; each time the child turns
// the blade up, the snow flies, and after the second throw it lies on the roof.
class Lv3_Session3 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session3";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    static constexpr int kRuns = 2;
    // The layers of the throw, and the heap after it.
    static constexpr int kLayers = 4;
    static constexpr int kHeap = kLayers;
    // Seconds each layer of the throw shows.
    static constexpr float kLayerTime = 0.04f;

    void Setup();
    int Turn() const { return turn; }

    std::function<void()> OnComplete;

    engine::Ref<engine::GameObject> session3;
    engine::Ref<engine::RectTransform> wall;
    engine::Ref<engine::Transform> wallPos;
    engine::Ref<engine::Transform> animationTrans;
    engine::Ref<Lv3_SnowCar> car;
    engine::Ref<engine::Transform> carPos;
    engine::Ref<Lv3_Gameplay> gameplay;

private:
    void Run();
    void Throw();
    void ShowLayer(int layer);
    void Thrown();

    int turn = 0;
};

}  // namespace Level3
