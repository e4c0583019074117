#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/PieceHop.h"

namespace engine {
class AssetFaults;
class Behaviour;
class Transform;
}  // namespace engine

namespace Tutorial {
class TutorialBlink;
}  // namespace Tutorial

class HammerControl;
class NailControl;

// Nails driven one after another with taps of a hammer. For each place in turn the place is brought
// into view (slid to a centre, or panned by the session), the nail hops onto it from its marker and
// the hammer comes; then each tap swings the hammer, and each strike sinks the nail a step, shakes
// the board and plays the strike effect. When the hammer has struck its count the next nail comes,
// and after the last OnDone runs. Owned by the session behaviour, whose routines time the waits.
class NailSequence {
public:
    struct Pieces {
        // Taps on it swing the hammer.
        engine::Ref<engine::EventTrigger> area;
        engine::Ref<HammerControl> hammer;
        // Where the hammer waits before the first nail (optional).
        engine::Ref<engine::Transform> hammerStart;
        // Step i drives nail i at place i. Without nails the hammer strikes the places bare (bricks),
        // or the chisel hops to each of them.
        std::vector<engine::Ref<NailControl>> nails;
        std::vector<engine::Ref<engine::Transform>> places;
        // When set, this one piece hops to every place instead of a nail.
        engine::Ref<engine::Transform> chisel;
        // Child i marks nail i until it hops (optional).
        engine::Ref<engine::Transform> markers;
        // Shaken on every strike (optional).
        engine::Ref<engine::Transform> shaken;
        // A nail joins it as it hops, so it pans and shakes with it (optional).
        engine::Ref<engine::Transform> carrier;
        // When both are set, before each nail slideMover slides so that the place comes to slideCentre;
        // the nail hops to the centre and the hammer goes there.
        engine::Ref<engine::Transform> slideMover;
        engine::Ref<engine::Transform> slideCentre;
        // Restarted on every accepted tap (optional; owned by the session's panel).
        Tutorial::TutorialBlink* hint = nullptr;
    };

    struct Settings {
        PieceHop hop;
        // Seconds between a nail done and the next one coming.
        float nextWait = 0.5f;
        // World units per second of the slide.
        float slideVelocity = 12;
        // Played on the nail (or the chisel) at every strike.
        std::string strikeEffect = "Hammer eff";
        // The hammer comes as each step starts, and taps open once the nail has landed; otherwise it
        // comes after the nail has landed, and taps open when it arrives.
        bool hammerFirst = false;
        engine::EventTriggerType tapEvent = engine::EventTriggerType::PointerDown;
    };

    // Before step i: bring its place into view, then call ready. Unset, and with no slide, at once.
    std::function<void(int step, std::function<void()> ready)> BringPlace;
    // After every strike, with the strike's number on this step (1 for the first).
    std::function<void(int step, int strike)> OnStrike;
    // After the last step.
    std::function<void()> OnDone;

    explicit NailSequence(engine::Behaviour& owner) : NailSequence(owner, Settings{}) {}
    NailSequence(engine::Behaviour& owner, Settings settings);
    // Takes its listener off the tap area.
    ~NailSequence();
    NailSequence(const NailSequence&) = delete;
    NailSequence& operator=(const NailSequence&) = delete;

    // Takes the pieces and puts them back: no step done, nails out, markers shown, the hammer at its
    // start with this sequence's callbacks, and this sequence's tap listener on the area (once).
    void Reset(Pieces pieces);
    // Brings the first nail.
    void Start();

    // Taps swing the hammer only while true.
    bool Clickable() const { return clickable; }
    // The step being driven; the step count once all are done.
    int Current() const { return current; }

    // The authored counts the sequence relies on: as many places (when given) and markers as nails,
    // and every nail sinking in as many steps as the hammer strikes.
    static void Check(const Pieces& pieces, engine::AssetFaults& faults);

private:
    int Steps() const;
    void BeginStep();
    void BringPlaceThen(std::function<void()> ready);
    void Land();
    void Landed();
    void BringHammer();
    void OpenTaps();
    void OnTap(engine::PointerEventData&);
    void Strike();
    void StepDone();
    NailControl* Nail() const;
    engine::Transform* Place() const;
    // Where the nail hops and the hammer goes: the slide's centre, or the place itself.
    engine::Transform* Target() const;
    // What hops: the chisel, or the step's nail.
    engine::Transform* Piece() const;

    engine::Behaviour* owner;
    Settings settings;
    Pieces pieces;
    int current = 0;
    bool landed = false;
    bool arrived = false;
    bool clickable = false;
    std::shared_ptr<ParticleSystemCallMaster::Par> strikePar;
};
