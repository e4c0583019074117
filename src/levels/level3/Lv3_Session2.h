#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/NailSequence.h"
#include "src/ui/TutorialBlink.h"

class HammerControl;

namespace Level3 {

class Lv3_Gameplay;

// The hammer presses the three raised bricks of the second row down onto the cream, which every
// strike presses flat under them; then the top rows build themselves.
class Lv3_Session2 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session2";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    static constexpr int kBricks = 3;
    // The first brick of the second row in the house.
    static constexpr int kFirstBrick = 4;

    Lv3_Session2();
    void Setup();
    const NailSequence& Strikes() const { return strikes_; }

    // The bricks of the first row whose cream the hammered brick presses; -1 ends a list.
    static constexpr int kPressed[kBricks][2] = {{0, 1}, {2, -1}, {3, -1}};

    std::function<void()> OnComplete;

    engine::Ref<engine::GameObject> session2;
    engine::Ref<HammerControl> hammer;
    engine::Ref<engine::EventTrigger> eventTriggerArea;
    engine::Ref<engine::RectTransform> startPos;
    // Child i: where the hammer stands to strike brick i of the second row.
    engine::Ref<engine::Transform> strikePos;
    engine::Ref<Lv3_Gameplay> gameplay;

private:
    void Strike(int brick);
    void Done();

    NailSequence strikes_;
    std::unique_ptr<Tutorial::TutorialBlink> hammer_Tutorial;
};

}  // namespace Level3
