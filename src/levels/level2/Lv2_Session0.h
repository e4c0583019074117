#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/HoldSequence.h"
#include "src/gameplay/PiecesToOutlines.h"

namespace Level2 {

class Lv2_Gameplay;
class Lv2_Valve;

// The milk: the bottle opens, the child drags the two pipe pieces onto their outlines, the milk car
// drives in under them, and the child holds the valve in a pop-up until the panel's milk has drained;
// the milk then runs through the pipes into the car's tank and the pipes go away.
class Lv2_Session0 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Session0";
    const char* TypeName() const override { return kTypeName; }
    Lv2_Session0();
    void Reflect(engine::Reflector& r) override;
    // Two pipe pieces, each with its outline and a marker.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    static constexpr int kPipes = 2;
    // Seconds before the bottle opens.
    static constexpr float kStartWait = 2;

    void Setup();
    // A hold drains the valve's milk only while true.
    bool Holdable() const { return holds.Holdable(); }
    bool IsMiniGameDone() const { return holds.Current() > 0; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session0;
    // The milk in the pipes, a filled image.
    engine::Ref<engine::Image> water;
    // Children 0 and 1 outline where the pipe pieces go.
    engine::Ref<engine::Transform> frame;
    // The pipe pieces; the parent of piece 0 is the whole pipe assembly; child 0 of each marks it.
    std::vector<engine::Ref<engine::RectTransform>> waterTupeElement;
    // Child 0: where the pieces start; child 1: where they come to be taken; child 2: where the pipes leave to.
    engine::Ref<engine::Transform> waterTupePos;
    // Drawn over pipe piece 0 once it is placed.
    engine::Ref<engine::GameObject> layerLid;
    engine::Ref<engine::RectTransform> lidObj;
    engine::Ref<engine::Transform> lidEndPos;
    // The valve panel; presses anywhere on it hold the valve.
    engine::Ref<engine::RectTransform> miniGame;
    engine::Ref<Lv2_Valve> valve;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void OpenBottle();
    void LayPipes();
    void PipeDropped(int piece, bool placed);
    void OpenValve();
    // The drained milk runs through the pipes into the tank, then out of the pipes.
    void Discharge();
    void FillTank();
    void EmptyPipes();
    void PipesLeave();
    // Child i of waterTupePos, or null.
    engine::Transform* PipePos(int i) const;

    CloseUpPanel closeUp;
    PiecesToOutlines pipes;
    HoldSequence holds;
};

}  // namespace Level2
