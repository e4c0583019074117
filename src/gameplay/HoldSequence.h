#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/HoldDriven.h"
#include "src/gameplay/PieceHop.h"

namespace engine {
class AssetFaults;
class Transform;
}  // namespace engine

namespace Tutorial {
class TutorialBlink;
}  // namespace Tutorial

// Screws (or a valve) driven one after another while the finger is held. Each screw hops onto its
// place from its marker and the tool comes to it; then a press on the area drives the tool and the
// screw together with the looping ting and the tool's effect, and a release pauses them where they
// are. When the drive is complete the next screw comes, and after the last OnDone runs. A member of
// the session behaviour.
class HoldSequence {
public:
    struct Pieces {
        // Presses and releases on it drive and pause.
        engine::Ref<engine::EventTrigger> area;
        // The tool held on each screw (a wrench, a screwdriver), whose completion ends a drive; empty
        // when the finger drives the screw itself, and the screw's completion ends it.
        HoldDriven tool;
        // Where the tool waits before the first screw (optional).
        engine::Ref<engine::Transform> toolStart;
        // Driven in this order.
        std::vector<HoldDriven> screws;
        // Screw i hops onto place i first; without places the screws are driven where they stand.
        std::vector<engine::Ref<engine::Transform>> places;
        // Child i marks screw i until it hops (optional).
        engine::Ref<engine::Transform> markers;
        // Stopped by a press, restarted by a release until the last screw is in (optional; owned by
        // the session's panel).
        Tutorial::TutorialBlink* hint = nullptr;
    };

    struct Settings {
        PieceHop hop;
        // Played on the tool (or the screw, with no tool) while the finger holds.
        std::string effect = "Wrech eff";
    };

    // Once screw i has landed, bring the tool to the world point place, then call arrived. Unset:
    // holding drives at once.
    std::function<void(glm::vec3 place, std::function<void()> arrived)> BringTool;
    // After each screw is in.
    std::function<void(int screw)> OnScrewDone;
    // After the last screw.
    std::function<void()> OnDone;

    HoldSequence() : HoldSequence(Settings{}) {}
    explicit HoldSequence(Settings settings);
    // Takes its listeners off the area.
    ~HoldSequence();
    HoldSequence(const HoldSequence&) = delete;
    HoldSequence& operator=(const HoldSequence&) = delete;

    // Takes the pieces and puts them back: no screw done, screws out, markers shown, the tool at its
    // start with this sequence's completion callback, and the area's press and release listeners
    // replaced by this sequence's.
    void Reset(Pieces pieces);
    // Brings the first screw.
    void Start();

    // A hold drives only while true.
    bool Holdable() const { return holdable; }
    // The screw being driven; the screw count once all are in.
    int Current() const { return current; }

    // The authored counts the sequence relies on: as many places (when given) and markers as screws.
    static void Check(const Pieces& pieces, engine::AssetFaults& faults);

private:
    int Count() const { return int(pieces.screws.size()); }
    void BringScrew();
    void Landed(glm::vec3 place);
    void OnPress(engine::PointerEventData&);
    void OnRelease(engine::PointerEventData&);
    void ScrewDone();
    const HoldDriven* Screw() const;
    engine::Transform* Place() const;

    Settings settings;
    Pieces pieces;
    int current = 0;
    bool holdable = false;
    std::shared_ptr<ParticleSystemCallMaster::Par> holdPar;
};
