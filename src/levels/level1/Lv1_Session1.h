#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/ParticleSystemCallMaster.h"

namespace Level1 {

// The cut: the child draws the knife down the dashed line, in as many strokes as it takes; only
// downward progress counts, kept from stroke to stroke. Once the line is traced the two halves fly
// apart.
class Lv1_Session1 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session1";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Untraced line, knife and arrow shown, the hand gliding down the line; false, with a log line,
    // when the line or the knife is missing.
    bool Setup();

    // The pointer handlers, in world units (what the line's listeners call).
    void Press(glm::vec2 pointer);
    void BeginDrag(glm::vec2 pointer);
    void DragTo(glm::vec2 pointer);
    void EndDrag();
    void Release();

    bool IsCompleteCut() const { return isCompleteCut; }
    // The share of the line traced, 0 to 1.
    float Traced() const { return mainLine ? mainLine->FillAmount() : 0; }

    // World units of downward stroke that trace the whole line.
    static constexpr float kStrokeLength = 7.45f;
    // Seconds the halves fly apart.
    static constexpr float animTime = 0.35f;
    // The halves open outwards from the cut: each starts a quarter turn towards the other.
    static constexpr float kLeftHalfStart = 90;
    static constexpr float kRightHalfStart = -90;
    // The hand's glide down the line, world y.
    static constexpr float kHandTop = 5;
    static constexpr float kHandBottom = -5;

    // The line is fully traced.
    std::function<void()> OnCutComplete;
    // The halves have landed.
    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session1;
    engine::Ref<engine::RectTransform> piece0;
    engine::Ref<engine::RectTransform> piece1;
    // Child 0 the start, child 1 the end of each half's flight.
    engine::Ref<engine::Transform> posP0;
    engine::Ref<engine::Transform> posP1;
    engine::Ref<engine::EventTrigger> line;
    engine::Ref<engine::Image> mainLine;
    engine::Ref<engine::GameObject> arrow;
    // The knife.
    engine::Ref<engine::RectTransform> pointer;

protected:
    void OnDestroy() override;

private:
    void Listen();
    void MoveKnife(glm::vec2 to);
    void ShowHand(float delay);
    void FlyApart();

    bool isCompleteCut = false;
    float startPos = 0;
    float currentPos = 0;
    float delta = 0;
    float currentFill = 0;
    std::shared_ptr<ParticleSystemCallMaster::Par> cutPar;
};

}  // namespace Level1
