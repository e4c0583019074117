/*
 * Drives screws one at a time for as long as a pointer is held on an area. Reset wires the
 * completion callback and listeners and must precede Start. BringScrew then hops the current screw
 * into place, and Landed, through BringTool when set, makes holdable true. From then on presses
 * run the animations, releases pause them, and a completed drive enters ScrewDone, which moves
 * current on and returns to BringScrew or ends in OnDone.
 */
#include "src/gameplay/HoldSequence.h"

#include <utility>

#include "engine/resource/AssetFaults.h"
#include "engine/scene/Transform.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/EasyTouchHold.h"
#include "src/ui/TutorialBlink.h"

namespace {

void TingLoop(bool on) {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayTingLoop(on);
}

}  // namespace

HoldSequence::HoldSequence(Settings settings) : settings(std::move(settings)) {}

// The listeners are bound to this object, so they must come off before it goes, or a later press
// would call into freed memory.
HoldSequence::~HoldSequence() {
    using Zav::Common::Master;
    Master::RemoveEventTriggerListener(pieces.area.Get(), engine::EventTriggerType::PointerDown, this,
                                       &HoldSequence::OnPress);
    Master::RemoveEventTriggerListener(pieces.area.Get(), engine::EventTriggerType::PointerUp, this,
                                       &HoldSequence::OnRelease);
}

void HoldSequence::Reset(Pieces next) {
    pieces = std::move(next);
    current = 0;
    holdable = false;
    for (const HoldDriven& screw : pieces.screws) screw.SetDefault();
    ActivateChildren(pieces.markers.Get());
    if (engine::Transform* tool = pieces.tool.GetTransform(); tool && pieces.toolStart) {
        tool->SetPosition(pieces.toolStart->Position());
    }
    pieces.tool.SetDefault();
    // One source reports completion: the tool if there is one, otherwise the screws. With both
    // wired, a single drive could run ScrewDone twice and skip a screw.
    if (pieces.tool) {
        pieces.tool.OnComplete([this] { ScrewDone(); });
    } else {
        for (const HoldDriven& screw : pieces.screws) screw.OnComplete([this] { ScrewDone(); });
    }
    using Zav::Common::Master;
    engine::EventTrigger* area = pieces.area.Get();
    // Clearing the area first keeps a repeated Reset from stacking a second handler. It also drops
    // listeners that others put there for these events.
    Master::RemoveAllEventTriggerListener(area, engine::EventTriggerType::PointerDown);
    Master::AddEventTriggerListener(area, engine::EventTriggerType::PointerDown, this, &HoldSequence::OnPress);
    Master::RemoveAllEventTriggerListener(area, engine::EventTriggerType::PointerUp);
    Master::AddEventTriggerListener(area, engine::EventTriggerType::PointerUp, this, &HoldSequence::OnRelease);
}

void HoldSequence::Start() {
    current = 0;
    BringScrew();
}

void HoldSequence::Check(const Pieces& pieces, engine::AssetFaults& faults) {
    CheckPiecesAgainstPlaces(faults, pieces.screws.size(), "screw", pieces.places.size(), pieces.markers.Get());
}

void HoldSequence::BringScrew() {
    const HoldDriven* screw = Screw();
    if (screw && pieces.places.empty()) {
        holdable = true;
        return;
    }
    engine::Transform* place = Place();
    engine::Transform* piece = screw ? screw->GetTransform() : nullptr;
    // A screw without its place is left out (the set-up check has named it).
    if (!piece || !place) return ScrewDone();
    SetChildActive(pieces.markers.Get(), current, false);
    // The position is copied into the callback, so the tool is sent to where the place was when
    // the hop began.
    glm::vec3 at = place->Position();
    HopTo(piece, at, settings.hop, [this, at] { Landed(at); });
    screw->ResetPos();
}

void HoldSequence::Landed(glm::vec3 place) {
    if (!BringTool) {
        holdable = true;
        return;
    }
    BringTool(place, [this] { holdable = true; });
}

void HoldSequence::OnPress(engine::PointerEventData&) {
    if (pieces.hint) pieces.hint->StopTutorial();
    const HoldDriven* screw = Screw();
    if (!holdable || !screw) return;
    TingLoop(true);
    pieces.tool.PlayAnim();
    screw->PlayAnim();
    // The effect sits on the tool when there is one, else on the screw. The previous effect is
    // removed first so that repeated presses do not pile up.
    engine::Transform* host = pieces.tool ? pieces.tool.GetTransform() : screw->GetTransform();
    ParticleSystemCallMaster::RemoveParticle(holdPar);
    holdPar = ParticleSystemCallMaster::PlayParticle(host, settings.effect, {0.5f, 0.5f}, {0, 0});
}

void HoldSequence::OnRelease(engine::PointerEventData&) {
    // Easy touch: a tap starts the screw and it goes on by itself until it is in.
    if (!EasyTouchHold::ReleasePauses() && holdable && Screw()) return;
    TingLoop(false);
    // The hint returns even between screws, while holdable is false, but not after the last: with
    // 3 screws current is then 3, and 3 < 3 fails.
    if (pieces.hint && current < Count()) pieces.hint->StartTutorial();
    const HoldDriven* screw = Screw();
    if (!holdable || !screw) return;
    pieces.tool.Pause();
    screw->Pause();
    ParticleSystemCallMaster::StopParticle(holdPar);
}

// Closes the hold before moving on, so the next screw cannot be driven until it has landed.
// Finishing the last of 3 screws takes current from 2 to 3, raises OnScrewDone(2), then OnDone.
void HoldSequence::ScrewDone() {
    TingLoop(false);
    holdable = false;
    ++current;
    ParticleSystemCallMaster::StopParticle(holdPar);
    if (OnScrewDone) OnScrewDone(current - 1);
    if (current < Count()) return BringScrew();
    if (OnDone) OnDone();
}

// Null once current has passed the last screw. The pointer aims into pieces.screws, so it must not
// be kept across a Reset.
const HoldDriven* HoldSequence::Screw() const {
    return current >= 0 && current < Count() ? &pieces.screws[size_t(current)] : nullptr;
}

engine::Transform* HoldSequence::Place() const {
    return current >= 0 && current < int(pieces.places.size()) ? pieces.places[size_t(current)].Get() : nullptr;
}
