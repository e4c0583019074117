#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/CustomPath.h"
#include "src/levels/level5/Lv5_CloserLook.h"

namespace Level5 {

class Lv5_Gameplay;

// The openings cut into the can: while the child holds a finger on the can, a welder runs along the
// opening's dashed line in steps, sparks fly and the level trembles; the cut line grows with the steps
// done, and after the last the cut-out piece drops away. Lifting the finger keeps the steps done. The
// can is brought closer while its openings are cut.
class Lv5_Session2 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_Session2";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // What one opening is made of.
    struct Opening {
        // The finished opening.
        engine::Ref<engine::Transform> hole;
        // The piece cut out, tinted with the can's colour.
        engine::Ref<engine::Image> partCutOut;
        // Filled images: the part still to cut, and the part cut.
        engine::Ref<engine::Image> dashLine;
        engine::Ref<engine::Image> cutLine;
        // The line the welder follows, from its start.
        engine::Ref<Zav::ActionLib::CustomPath> path;
        // The welder of this opening; its origin is the welding tip.
        engine::Ref<engine::Transform> welder;
        void Reflect(engine::Reflector& r);
    };

    // Steps in which a line is cut.
    static constexpr int kTotalPoint = 30;
    static constexpr float kStepSeconds = 0.08f;
    static constexpr float kWelderMoveSeconds = 0.5f;
    static constexpr float kDropSeconds = 1;
    // Canvas units.
    static constexpr float kDropPower = 150;
    static constexpr float kDropSpread = 60;
    // Canvas units.
    static constexpr float kShakeStrength = 6;
    // Long enough for any hold; it is stopped when the finger lifts.
    static constexpr float kShakeSeconds = 600;

    void Setup();

    // The opening being cut; the number of openings once all are cut.
    int Current() const { return doorCutCount; }
    int Count() const { return int(openings.size()); }
    // Steps cut of opening k (0 outside the openings).
    int StepsDone(int k) const;
    // Whether the welder waits for or follows the finger.
    bool Ready() const { return ready_; }
    bool Cutting() const { return holding_; }

    std::function<void()> OnComplete;
    // The level's root, trembling while the welder cuts.
    engine::Ref<engine::Transform> level5Trans;
    engine::Ref<Lv5_Gameplay> gameplay;
    engine::Ref<engine::GameObject> session2;
    engine::Ref<engine::GameObject> blockImage;
    engine::Ref<engine::EventTrigger> touchAreaTrigger;
    std::vector<Opening> openings;
    engine::Ref<engine::Transform> welderHidePos;
    // Its y is where the cut-out pieces drop to.
    engine::Ref<engine::Transform> partCutOutHidePos;
    // The can and the lines on it, brought closer while the openings are cut.
    Lv5_CloserLook closerLook;
    int doorCutCount = 0;

private:
    void Bring(int k);
    void StartCutting();
    void StopCutting();
    // The finger lifts: the cut pauses, unless easy touch is on.
    void Released();
    void CutStep(int k);
    void ShowProgress(int k);
    void FinishOpening(int k);
    void FinishAll();
    void SetWelderLooks(int k, bool cutting);
    void Listen(bool on);
    void StopShake();
    float CanvasScale() const;

    std::vector<int> currentOrder_;
    glm::vec3 levelOriginalPos_{0};
    bool ready_ = false;
    bool holding_ = false;
    engine::ListenerToken down_, up_;
};

}  // namespace Level5
