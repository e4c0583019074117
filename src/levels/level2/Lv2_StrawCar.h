#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace Level2 {

// The car that brings the straw: its pile shrinks by a step for every bundle taken and grows back for
// every bundle that did not find its place.
class Lv2_StrawCar : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_StrawCar";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Bundles on a full pile.
    static constexpr int amount = 6;
    // Seconds the pile takes to change size.
    static constexpr float kScaleSeconds = 0.2f;

    // A full pile.
    void SetupDefault();
    // One bundle taken (isGet) or put back; the count stays within 0 and amount.
    void GetStraw(bool isGet);
    // The pile's size for the bundles left: full with all, a tenth less for each taken, none when empty.
    float Scale() const;
    int Current() const { return current; }

    // The pile on the car.
    engine::Ref<engine::RectTransform> strawObj;

private:
    int current = amount;
};

}  // namespace Level2
