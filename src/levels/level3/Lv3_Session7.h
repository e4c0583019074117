#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace Level3 {

class Lv3_Gameplay;

// The water hole: the child saws round a dashed circle on the ice in four quarters, each the one way
// the saw is meant to go (left along the near half, right along the far half behind the ice, left
// back to the start); the cut grows as the outline shrinks, and the sawn disc of ice melts away.
// Only how far the finger goes along x moves the saw; the circle gives its height.
class Lv3_Session7 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session7";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    // The circle's half width in the saw's anchored units, where the saw turns; beyond kSideX it is
    // seen end on.
    static constexpr float kTurnX = 525;
    static constexpr float kSideX = 500;
    static constexpr int kQuarters = 4;

    void Setup();

    // The hole's fill for the saw at anchored x going left or not, in quarter: a quarter of the
    // circle per quarter, by the saw's angle round the centre.
    static float HoleFill(float x, float y, bool isLeft, int quarter);

    bool IsDone() const { return isDone; }
    bool IsLeft() const { return isLeft; }
    int Quarter() const { return quarterOrder; }
    bool Sawable() const { return sawable_ && !isDone; }
    float SawX() const;

    std::function<void()> OnComplete;

    engine::Ref<engine::GameObject> session7;
    engine::Ref<engine::Image> dashedLine;
    engine::Ref<engine::Image> waterHole;
    engine::Ref<engine::Image> iceImage;
    engine::Ref<engine::RectTransform> sawTrans;
    engine::Ref<engine::EventTrigger> sawImage;
    engine::Ref<engine::ParticleSystem> sawEffect;
    engine::Ref<engine::Transform> sawPos;
    // The circle's half height for x, both in hundreds of anchored units.
    engine::AnimationCurve path;
    engine::Ref<Lv3_Gameplay> gameplay;

private:
    void Hint();
    void OnPress(engine::PointerEventData& e);
    void OnRelease(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void UpdatePos();
    void Bookkeep(float x);
    void StopShake();
    void Finish();

    float deltaX = 0;
    float currentPointerX = 0;
    bool isLeft = true;
    int quarterOrder = 0;
    bool isDone = false;
    bool sawable_ = false;
    // The blade's place on the saw, where a shake stops.
    glm::vec2 bladeRest_{0};
};

}  // namespace Level3
