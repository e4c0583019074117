#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/NailSequence.h"

class HammerControl;

namespace Level3 {

class Lv3_Gameplay;
class Lv3_Session5;

// Freeing the statue: in a close-up of the ice block the child breaks the ice away in four stages,
// each at two spots: the chisel hops to the spot, the hammer follows, and every tap strikes and
// cracks the ice a little more; after the second spot that part of the ice bursts away.
class Lv3_Session6 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session6";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    static constexpr int kStages = 4;
    static constexpr int kSpots = 2;
    // World units per second of the block turning the next stage to the child.
    static constexpr float kStageVelocity = 12;
    // Seconds from a stage bursting to the next.
    static constexpr float kBurstWait = 1;

    Lv3_Session6();
    void Setup();
    const NailSequence& Strikes() const { return strikes_; }
    int Stage() const { return strikes_.Current() / kSpots; }

    std::function<void()> OnComplete;

    engine::Ref<engine::GameObject> session6;
    engine::Ref<engine::RectTransform> frameBg;
    engine::Ref<engine::RectTransform> iceTrans;
    engine::Ref<engine::Image> statueImage;
    engine::Ref<engine::Image> iceImage;
    // Child k: the part of the block worked on in stage k.
    engine::Ref<engine::Transform> icePos;
    std::vector<engine::Ref<engine::Image>> breakPosImage;
    engine::Ref<engine::RectTransform> nailTrans;
    engine::Ref<HammerControl> hammerControl;
    engine::Ref<engine::ParticleSystem> iceBreakEff;
    engine::Ref<engine::EventTrigger> eventtrigerArea;
    engine::Ref<Lv3_Gameplay> gameplay;
    engine::Ref<Lv3_Session5> session5;

private:
    void Reset();
    void BringStage(int step, std::function<void()> ready);
    void TurnTo(int stage, std::function<void()> ready);
    void Crack(int step, int strike);
    void Burst(int stage);

    CloseUpPanel panel_;
    NailSequence strikes_;
};

}  // namespace Level3
