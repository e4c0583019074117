#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchSurface.h"
#include "src/gameplay/DragTo.h"
#include "src/gameplay/StirSequence.h"
#include "src/ui/TutorialBlink.h"

namespace Level4 {

class Lv4_Gameplay;
class Lv4_Session0;

// Cement mixed and plastered on. In a pop-up the child drags the water bucket onto the cement
// bucket, the water pours in, and the child stirs with a shovel until the cement is mixed. Then,
// three times, the child taps the plastering shovel, which scoops cement from the bucket beside the
// egg, and rubs it over the outlined part of the egg until the part is covered; the load on the
// shovel shrinks as the plaster spreads. Each part's plaster is a scratch surface of its own, and only
// the part in work takes the shovel's strokes.
class Lv4_Session1 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv4_Session1";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;

    enum class ShovelState { None = 0, Down = 1, Drag = 2 };

    // Seconds of stirring the cement needs.
    static constexpr float mixTime = 3.5f;
    // A release with less than this share of the part bare finishes the part.
    static constexpr float kDoneBare = 0.3f;
    static constexpr int kParts = 3;

    void Setup();
    // The egg is painted: the plaster goes with the session.
    void CloseSession();

    ShovelState State() const { return w_currentShovelState; }
    // The part in work, kParts when all are plastered.
    int CurrentOrder() const { return w_currentOrder; }
    // Whether the egg is being plastered (after the mixing, until the last part).
    bool Plastering() const { return plastering_; }
    // Whether the plastering shovel is at rest and takes the finger.
    bool ShovelReady() const { return plastering_ && !shovelMoving_; }
    const StirSequence& Stir() const { return stir_; }
    // The controller of the water bucket (null until it has arrived).
    const std::shared_ptr<DragTo>& WaterDrag() const { return waterDrag_; }
    engine::ScratchSurface* Surface(int part) const;

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session1;
    // Beside the egg: the cement bucket the pop-up opens from, its picture and the splash of a scoop.
    engine::Ref<engine::RectTransform> w_bucketObjTrans;
    engine::Ref<engine::Image> w_cementInBucketImage;
    engine::Ref<engine::ParticleSystem> w_bucketEffectPar;
    // The plastering shovel, the cement it carries and the point of its blade that plasters.
    engine::Ref<engine::RectTransform> w_shovelTrans;
    engine::Ref<engine::RectTransform> w_cementOnShovel;
    engine::Ref<engine::Transform> w_shovelTip;
    // Part k's plaster.
    std::vector<engine::Ref<engine::ScratchSurface>> scratchManager;
    // Child 0 off-screen, 1 the bucket's place.
    engine::Ref<engine::Transform> w_bucketPos;
    // Child 0 off-screen, 1 rest, 2 in the bucket, 3 carrying the load.
    engine::Ref<engine::Transform> w_shovelPos;
    engine::Ref<engine::RectTransform> frameBg;
    engine::Ref<engine::RectTransform> m_cementBucket;
    engine::Ref<engine::Image> m_cementImage;
    engine::Ref<engine::Image> m_lastCementImage;
    engine::Ref<engine::Image> m_rotateEffectImage;
    engine::Ref<engine::RectTransform> m_cementBucketDetectArea;
    engine::Ref<engine::RectTransform> m_waterBucketObjTrans;
    engine::Ref<engine::RectTransform> m_waterInBucket0;
    // Child 0 off-screen, 1 rest, 2 pouring.
    engine::Ref<engine::Transform> m_waterBucketPos;
    engine::Ref<engine::RectTransform> m_waterInBucket1;
    engine::Ref<engine::Image> m_waterInBucketEffectImage;
    engine::Ref<engine::RectTransform> m_shovelDetectArea;
    engine::Ref<engine::RectTransform> m_shovelTrans;
    engine::Ref<engine::ParticleSystem> m_shovelEffectParticle;
    // Child 0 start, 1 in the bucket.
    engine::Ref<engine::Transform> m_shovelPos;
    engine::Ref<engine::Transform> m_shovelTutorialPos;
    engine::Ref<Lv4_Gameplay> gameplay;
    engine::Ref<Lv4_Session0> session0;

protected:
    void OnDestroy() override;

private:
    void OpenPopUp();
    void BringWater();
    void WaterReleased(bool inside);
    void Pour();
    void BringStirShovel();
    void StartStirring();
    void Mixed();
    void ClosePopUp();
    void StartPlastering();
    void StartPart();
    void Progress(float erased);
    void ShovelDown(engine::PointerEventData& eventData);
    void ShovelDrag(engine::PointerEventData& eventData);
    void ShovelUp();
    void Scoop();
    void PartEnded();
    // Moves the plastering shovel to its place k; it takes no finger on the way.
    void MoveShovel(int place, std::function<void()> arrived);
    void Unsubscribe();
    engine::Transform* Child(const engine::Ref<engine::Transform>& parent, int index) const;
    std::function<void()> Guard(std::function<void()> f);

    int w_currentOrder = 0;
    ShovelState w_currentShovelState = ShovelState::None;
    glm::vec3 w_shovelDeltaVt{0};
    bool plastering_ = false;
    bool shovelMoving_ = false;
    int run_ = 0;
    // The surface whose progress is listened to, and the token to stop.
    engine::Ref<engine::ScratchSurface> listened_;
    engine::ListenerToken progressToken_;
    std::shared_ptr<DragTo> waterDrag_;
    std::unique_ptr<Tutorial::TutorialBlink> w_shovel_Tutorial;
    StirSequence stir_{*this, StirSequence::Settings{mixTime, 2, 4}};
};

}  // namespace Level4
