#pragma once

#include <array>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/RectDetect.h"
#include "src/gameplay/StirSequence.h"
#include "src/ui/TutorialBlink.h"

namespace Level3 {

class Lv3_Gameplay;

// The cream: in a close-up of the bucket the child tips three ice-cream cones into it and stirs it;
// back on the house, each tap on the trowel scoops cream, and a drag onto a brick of the first row
// spreads it there. When the four bricks have their cream the session ends.
class Lv3_Session1 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session1";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    enum class ShovelState { None = 0, Down = 1, Drag = 2 };

    static constexpr int kScoops = 3;
    static constexpr int kBricks = 4;

    Lv3_Session1();
    void Setup();

    // What the built-in player reads.
    bool ConeTouchable() const { return coneTouchable_; }
    ShovelState TrowelState() const { return w_currentShovelState; }
    bool TrowelTouchable() const { return trowelTouchable_; }
    bool HasCream(int brick) const { return brick >= 0 && brick < kBricks && w_shovel_IsDone[size_t(brick)]; }
    // The brick the trowel drops its cream on when let go at the world point at: the first without
    // cream whose outline is within reach; -1 for none.
    int TargetBrick(glm::vec3 at) const;

    std::function<void()> OnComplete;

    engine::Ref<engine::GameObject> session1;
    // Child i: the cream outline on brick i.
    engine::Ref<engine::Transform> dashline;
    engine::Ref<engine::GameObject> w_bucketObj;
    engine::Ref<engine::ParticleSystem> w_bucketEffect;
    engine::Ref<engine::Transform> w_bucketPos;
    engine::Ref<engine::EventTrigger> w_shovel;
    engine::Ref<engine::Transform> w_shovelPos;
    engine::Ref<engine::Image> w_creamOnShovel;
    engine::Ref<engine::Transform> w_creamOnShovelPos;
    engine::Ref<engine::Image> w_mixedCream;
    engine::Ref<engine::RectTransform> frameBg;
    engine::Ref<engine::RectTransform> m_bucketDetect;
    engine::Ref<engine::Transform> m_ice_creamInBucket;
    engine::Ref<engine::EventTrigger> m_ice_creamCone;
    engine::Ref<engine::Image> m_ice_creamConeHead;
    engine::Ref<engine::Transform> m_ice_creamPos;
    engine::Ref<engine::Image> m_mixAnimImage;
    engine::Ref<engine::Image> m_effectMixImage;
    engine::Ref<engine::EventTrigger> m_shovel;
    engine::Ref<engine::RectTransform> m_shovelDetect;
    engine::Ref<engine::ParticleSystem> m_shovelPar;
    engine::Ref<engine::Transform> m_shovelPos;
    engine::Ref<engine::Transform> m_shovel_TutorialPos;
    engine::Ref<Lv3_Gameplay> gameplay;
    // How near a brick's outline the trowel must be let go, canvas units: less than the bricks'
    // spacing, or a drop on one brick would cream the one before it.
    float reach = 300;

    // World units per second, seconds and degrees of the moves.
    static constexpr float kSlowVelocity = 10;
    static constexpr float kOfferVelocity = 15;
    static constexpr float kVelocity = 20;
    static constexpr float kScoopVelocity = 7;
    static constexpr float kTipTime = 0.25f;
    static constexpr float kTipAngle = 90;
    static constexpr float kConeAngle = 10;
    static constexpr float kLiftTime = 0.3f;
    static constexpr float kTrowelAngle = -50;
    static constexpr float kThrowTime = 0.3f;
    static constexpr float kLevelTime = 0.15f;

private:
    engine::Transform* Child(const engine::Ref<engine::Transform>& holder, int i) const;
    void OpenPanel();
    void OfferCone();
    void OnConeDown(engine::PointerEventData& e);
    void OnConeDrag(engine::PointerEventData& e);
    void OnConeUp(engine::PointerEventData& e);
    void ConeHint();
    void SetConeTouchable(bool touchable);
    void Tip();
    void BringStirShovel();
    void StirReady();
    void ClosePanel();
    void StartSpreading();
    void OnTrowelDown(engine::PointerEventData& e);
    void OnTrowelDrag(engine::PointerEventData& e);
    void OnTrowelUp(engine::PointerEventData& e);
    void Scoop();
    void Throw(int brick);
    void Thrown(int brick);
    void TrowelTo(int place, std::function<void()> onArrived);
    void ShowOutlines(bool show);

    CloseUpPanel panel_;
    StirSequence stir_;
    std::unique_ptr<Tutorial::TutorialBlink> w_shovel_Tutorial;
    RectDetect bucketRect;
    int currentOrder = 0;
    glm::vec3 m_ice_creamDeltaVt{0};
    glm::vec3 w_shovelDeltaVt{0};
    bool coneTouchable_ = false;
    bool trowelTouchable_ = false;
    ShovelState w_currentShovelState = ShovelState::None;
    std::array<bool, kBricks> w_shovel_IsDone{};
};

}  // namespace Level3
