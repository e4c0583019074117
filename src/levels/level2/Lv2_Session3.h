#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/PiecesToOutlines.h"

namespace Level2 {

class Lv2_Gameplay;
class Lv2_StrawCar;

// The straw roof: a straw car drives in, and the child drags a bundle from its pile onto each of the
// six outlined places of the roof in turn, bottom pair first; each shows a straw piece on the windmill
// and the sixth completes the roof; then the car drives away.
class Lv2_Session3 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Session3";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // Six straw places, like the roof's pieces.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // World units per second of the car.
    static constexpr float kCarVelocity = 15;

    void Setup();
    // Places filled so far.
    int CurrentStep() const { return places.Step(); }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session3;
    // Child k outlines straw place k on the roof.
    engine::Ref<engine::Transform> dashedLine;
    engine::Ref<Lv2_StrawCar> strawCar;
    // The bundle the child drags, on the pile; seen only while dragged.
    engine::Ref<engine::RectTransform> strawObj;
    engine::Ref<engine::Image> strawObjImage;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> showPos;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void LayStraw();
    void Dropped(int place, bool placed);
    void RoofDone();
    void ShowBundle(bool shown);

    PiecesToOutlines places;
    // Whether the bundle in the finger came off the pile: a tap without a drag takes none.
    bool taken = false;
};

}  // namespace Level2
