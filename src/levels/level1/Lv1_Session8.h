#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/NailSequence.h"

class HammerControl;
class NailControl;

namespace Level1 {

class Lv1_Gameplay;

// The ladder repair: the broken ladder slides in and a zoomed panel opens on it; for each nail the
// background pans to its rung, the rung settles, the nail hops into its hole and the child taps the
// hammer until it is in. Nails come in pairs, two to a rung. After the last the panel closes and the
// repaired ladder pops onto the home.
class Lv1_Session8 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session8";
    const char* TypeName() const override { return kTypeName; }
    Lv1_Session8();
    void Reflect(engine::Reflector& r) override;
    // Every nail has its rung, pan position and hole, and sinks in as many steps as the hammer strikes.
    void Validate(engine::AssetFaults& faults) const override;

    // Slides the broken ladder in and opens the panel; false, with a log line, when a piece is missing.
    bool Setup();

    bool Clickable() const { return nails.Clickable(); }
    // The nail being driven; the nail count once all are in.
    int CurrentPos() const { return nails.Current(); }

    // The rung of nail n, and its hole on that rung.
    static int RungOf(int nail) { return nail / 2; }
    static int HoleOf(int nail) { return nail % 2; }

    // Canvas units per second of the pan from rung to rung.
    static constexpr float speed = 4000;
    // Where a rung settles, degrees about z, and how long it takes.
    static constexpr float kRungAngle = 7;
    static constexpr float kRungTime = 0.2f;
    static constexpr float kLadderSlideTime = 1.5f;

    // The ladder is repaired and shown on the home.
    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session8;
    engine::Ref<engine::RectTransform> frameBg;
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<engine::RectTransform> bgMove;
    // Child r: the anchored position of bgMove that shows rung r.
    engine::Ref<engine::Transform> bgPos;
    std::vector<engine::Ref<engine::RectTransform>> horizontalElement;
    engine::Ref<engine::Transform> nailBgTrans;
    std::vector<engine::Ref<NailControl>> nailsControl;
    // Child r, child s: the hole of rung r, side s.
    engine::Ref<engine::Transform> nailPos;
    engine::Ref<HammerControl> hammerControl;
    engine::Ref<engine::Transform> hammerStartPos;
    engine::Ref<engine::RectTransform> brokenLadder;
    // Start and end of the broken ladder's entrance.
    std::vector<engine::Ref<engine::Transform>> ladderPos;
    engine::Ref<Lv1_Gameplay> gameplay;

private:
    void ResetGame();
    NailSequence::Pieces Pieces() const;
    // The hole of nail n; null when the template has none.
    engine::Transform* Hole(int nail) const;
    void BringRung(int nail, std::function<void()> ready);
    void Finish();

    CloseUpPanel closeUp;
    NailSequence nails;
};

}  // namespace Level1
