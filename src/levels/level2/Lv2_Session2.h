#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchSurface.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/RectDetect.h"
#include "src/ui/TutorialBlink.h"

namespace Level2 {

class Lv2_Gameplay;

// Painting the body: the brush comes to the milk car, is dipped in the coloured milk, and the car
// drives away; then the child drags the brush over the windmill's body, which takes the colour
// wherever the brush's tip goes. A release with more than kDoneFraction of the body covered finishes:
// the body shows in its colour and the brush leaves.
class Lv2_Session2 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Session2";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The brush's resting places: start, dip, rest while painting, exit.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // The share of the body to cover; only more than this finishes.
    static constexpr float kDoneFraction = 0.9f;
    static constexpr int kBrushPlaces = 4;
    // World units per second of the brush coming and going.
    static constexpr float kBrushVelocity = 10;

    void Setup();
    // Whether the child may paint now.
    bool Painting() const;
    bool IsDone() const { return isDone; }
    float Covered() const { return scratchManager ? scratchManager->ErasedFraction() : 0; }
    // Whether paint drips from the brush's tip (only while it is over the body).
    bool Dripping() const { return waterPaint != nullptr; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session2;
    // The unpainted body over the painted one; the brush's tip rubs it away.
    engine::Ref<engine::ScratchSurface> scratchManager;
    // The body in the new colour; its rect is where paint drips.
    engine::Ref<engine::Image> paintedBody;
    engine::Ref<engine::GameObject> defaultBody;
    // The whole brush, and the part the child takes hold of.
    engine::Ref<engine::RectTransform> paintBrush;
    engine::Ref<engine::RectTransform> paintBrushImage;
    engine::Ref<engine::Image> paintColorHead;
    engine::Ref<engine::Transform> paintBrushPoint;
    // Tinted with the chosen colour while painting.
    engine::Ref<engine::Image> frameImage;
    // Child 0: where the brush starts, 1: where it dips, 2: where it rests while painting, 3: where it leaves to.
    engine::Ref<engine::Transform> paintPos;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void Dip();
    void HandOver();
    void StartPainting();
    void OnDown(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnUp(engine::PointerEventData& e);
    void Finish();
    // One stroke of the dip's bob about the brush's height y, then the next; the hand-over after the last.
    void Bob(int stroke, float y);
    void ShowPaint(bool inside);
    engine::Color PaintColour() const;
    engine::Transform* Place(int i) const;
    int BodyColor() const;

    std::unique_ptr<RectDetect> rectDetect;
    std::unique_ptr<Tutorial::TutorialBlink> tutorial;
    glm::vec3 deltaVt{0};
    bool isDone = false;
    bool painting = false;
    std::shared_ptr<ParticleSystemCallMaster::Par> waterPaint;
};

}  // namespace Level2
