#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level3 {

class Lv3_Gameplay;

// Laying the bricks: the child drags brick styles from the list onto the outlines, one brick after
// another; after the first row the list closes for the cream, and reopens for the second row, whose
// bricks rest raised on the cream.
class Lv3_Session0 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    // The bricks the child lays: the first row, then the second.
    static constexpr int kFirstRow = 4;
    static constexpr int kBricks = 7;

    // The first row.
    void Setup();
    // The second row, once the first has its cream.
    void SetupPhase1();
    // The brick being laid.
    int CurrentBrick() const { return choice_.Frame(); }

    // The first row is laid; the second.
    std::function<void()> OnComplete0;
    std::function<void()> OnComplete1;

    engine::Ref<engine::GameObject> session0;
    // Child i: the outline of brick i.
    engine::Ref<engine::Transform> dashedLine;
    engine::Ref<engine::GameObject> styleCreamList;
    std::vector<engine::Ref<engine::EventTrigger>> styleCreamObjs;
    engine::Ref<Lv3_Gameplay> gameplay;
    // A dragged option grows to the size of a brick.
    float dragScale = 1;

private:
    void Placed(const StyleChoiceSession::Drop& drop);
    void EndRow(std::function<void()> onClosed);

    StyleChoiceSession choice_;
};

}  // namespace Level3
