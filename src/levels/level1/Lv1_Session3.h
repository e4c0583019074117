#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/gameplay/PiecesToOutlines.h"

namespace Level1 {

class Lv1_Gameplay;

// The wooden parts: four parts slide in one after another on a coloured backing, and the child
// drags each onto its outline on the home.
class Lv1_Session3 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session3";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // An outline for every wooden part.
    void Validate(engine::AssetFaults& faults) const override;

    static constexpr int kParts = 4;
    // World units per second of the carrier's slide.
    static constexpr float kSlideSpeed = 20;

    // Brings the first part; false, with a log line, when a piece is missing.
    bool Setup();

    // Parts placed so far.
    int CurrentStep() const { return parts.Step(); }
    // The controller of the part waiting now (null before the first has arrived).
    const std::shared_ptr<DragTo>& Drag() const { return parts.Drag(); }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session3;
    // Child k: the outline of wooden part k.
    engine::Ref<engine::Transform> frameTrans;
    engine::Ref<engine::RectTransform> woodTrans;
    engine::Ref<engine::Image> woodBg;
    engine::Ref<engine::Image> woodImage;
    engine::Ref<engine::RectTransform> startPos;
    engine::Ref<engine::RectTransform> targetPos;
    engine::Ref<Lv1_Gameplay> gameplay;

private:
    void Present(int part);
    void Dropped(int part, bool placed);
    void ShowBacking(bool show);

    PiecesToOutlines parts;
};

}  // namespace Level1
