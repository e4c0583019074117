/*
 * Steps a hammer through a list of places, with the hammer's callbacks rather than the taps moving
 * the sequence on. BeginStep brings the place into view, Land hops the piece there, BringHammer
 * sends the hammer, and OpenTaps allows tapping once landed and arrived are both set. OnTap plays
 * the hammer, whose OnDown runs Strike and whose OnComplete runs StepDone, which returns to
 * BeginStep after a pause or ends in OnDone. Reset must run before Start, since it installs those
 * callbacks and the tap listener.
 */
#include "src/gameplay/NailSequence.h"

#include <utility>

#include <fmt/format.h>

#include "engine/resource/AssetFaults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/ui/TutorialBlink.h"

namespace {

// The board's shake on every strike: seconds, canvas units, moves per second, degrees.
constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 30;
constexpr int kShakeVibrato = 100;
constexpr float kShakeRandomness = 180;

// Gives null both for an index outside the list and for an empty reference, so callers need a
// single test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

}  // namespace

NailSequence::NailSequence(engine::Behaviour& owner, Settings settings)
    : owner(&owner), settings(std::move(settings)) {}

NailSequence::~NailSequence() {
    Zav::Common::Master::RemoveEventTriggerListener(pieces.area.Get(), settings.tapEvent, this, &NailSequence::OnTap);
}

void NailSequence::Reset(Pieces next) {
    using Zav::Common::Master;
    // Must come before pieces is replaced: afterwards the old area is out of reach and would keep
    // calling this sequence.
    Master::RemoveEventTriggerListener(pieces.area.Get(), settings.tapEvent, this, &NailSequence::OnTap);
    pieces = std::move(next);
    current = 0;
    clickable = false;
    for (const auto& nail : pieces.nails) {
        if (nail) nail->SetDefault();
    }
    ActivateChildren(pieces.markers.Get());
    if (HammerControl* hammer = pieces.hammer.Get()) {
        if (pieces.hammerStart) hammer->GetTransform()->SetPosition(pieces.hammerStart->Position());
        hammer->SetDefault();
        hammer->OnDown = [this] { Strike(); };
        hammer->OnComplete = [this] { StepDone(); };
    }
    Master::AddEventTriggerListener(pieces.area.Get(), settings.tapEvent, this, &NailSequence::OnTap);
}

void NailSequence::Start() {
    current = 0;
    BeginStep();
}

void NailSequence::Check(const Pieces& pieces, engine::AssetFaults& faults) {
    CheckPiecesAgainstPlaces(faults, pieces.nails.size(), "nail", pieces.places.size(), pieces.markers.Get());
    HammerControl* hammer = pieces.hammer.Get();
    for (const auto& nail : pieces.nails) {
        // A step ends when the hammer completes, whatever the nail has done. With a hammer count
        // of 3 and a nail count of 4, the nail would be left one step short.
        if (!hammer || !nail || nail->numberAnim == hammer->numberAnim) continue;
        faults.Report({}, fmt::format("the hammer strikes {} times but '{}' sinks in {} steps", hammer->numberAnim,
                                      faults.PathOf(nail->GetTransform()), nail->numberAnim));
    }
}

int NailSequence::Steps() const { return int(pieces.nails.empty() ? pieces.places.size() : pieces.nails.size()); }

void NailSequence::BeginStep() {
    // A step without its place or its nail is left out (the set-up check has named it).
    if (!Place() || !pieces.hammer || (!pieces.nails.empty() && !Nail())) return StepDone();
    // Both flags belong to one step. Left over from the last nail, they would open taps before
    // this one has landed.
    landed = false;
    arrived = false;
    if (settings.hammerFirst) BringHammer();
    BringPlaceThen([this] { Land(); });
}

void NailSequence::BringPlaceThen(std::function<void()> ready) {
    if (pieces.slideMover && pieces.slideCentre) {
        engine::Transform* mover = pieces.slideMover.Get();
        // Shifts the mover by the gap between place and centre. With the mover at x 10, the place
        // at 4 and the centre at 0, the target is 10 + (0 - 4) = 6, which carries a place on the
        // mover by -4 to the centre.
        glm::vec3 target = mover->Position() + (pieces.slideCentre->Position() - Place()->Position());
        TweenManager::TweenMoveVelocity(mover, target, settings.slideVelocity, false).OnComplete(std::move(ready));
        return;
    }
    if (BringPlace) return BringPlace(current, std::move(ready));
    ready();
}

void NailSequence::Land() {
    SetChildActive(pieces.markers.Get(), current, false);
    engine::Transform* piece = Piece();
    if (!piece) return Landed();
    HopTo(piece, Target()->Position(), settings.hop, [this] { Landed(); });
    // The chisel keeps its parent, as it goes on to the later places; a nail stays with the
    // carrier.
    if (pieces.carrier && !pieces.chisel) piece->SetParent(pieces.carrier.Get());
}

void NailSequence::Landed() {
    landed = true;
    if (settings.hammerFirst) return OpenTaps();
    BringHammer();
}

void NailSequence::BringHammer() {
    HammerControl* hammer = pieces.hammer.Get();
    if (!hammer) return;
    hammer->GetGameObject()->SetActive(true);
    hammer->ResetPos();
    // Target needs no null test here or in Land, because BeginStep skips a step that has no place.
    glm::vec3 at = Target()->Position();
    hammer->MoveTo({at.x, at.y}, [this] {
        arrived = true;
        OpenTaps();
    });
}

// With hammerFirst the hop and the hammer's move overlap, and either may finish first. Both ends
// call this, and the later one opens the taps.
void NailSequence::OpenTaps() { clickable = landed && arrived; }

void NailSequence::OnTap(engine::PointerEventData&) {
    if (!clickable) return;
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayBtnClickSound();
    // Clickable implies arrived, which is set by the hammer's own move, so a hammer was there to
    // reach this point.
    pieces.hammer->PlayAnim();
    if (pieces.hint) pieces.hint->StartTutorial();
}

void NailSequence::Strike() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayTingSound();
    NailControl* nail = Nail();
    if (nail) nail->PlayAnim();
    if (pieces.shaken) {
        TweenManager::TweenShake(pieces.shaken.Get(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true,
                                 true);
    }
    // The effect goes to the chisel, else to the nail's obj. Bare places have neither, so they get
    // the sound and shake alone.
    engine::Transform* host = pieces.chisel ? pieces.chisel.Get() : nail ? nail->obj.Get() : nullptr;
    if (host) {
        ParticleSystemCallMaster::RemoveParticle(strikePar);
        strikePar = ParticleSystemCallMaster::PlayParticle(host, settings.strikeEffect, {0.5f, 0.5f}, {0, 0});
    }
    if (OnStrike && pieces.hammer) OnStrike(current, pieces.hammer->CurrentAnimOrder());
}

// Taps close before current moves, so a late tap cannot reach the next step. With 3 steps the last
// raises current from 2 to 3 and OnDone runs; earlier ones wait nextWait seconds on the owner's
// routine. Steps left out by BeginStep pass through here too, wait included.
void NailSequence::StepDone() {
    clickable = false;
    ++current;
    if (current >= Steps()) {
        if (OnDone) OnDone();
        return;
    }
    owner->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(settings.nextWait, [this] { BeginStep(); }));
}

NailControl* NailSequence::Nail() const { return At(pieces.nails, current); }

engine::Transform* NailSequence::Place() const { return At(pieces.places, current); }

engine::Transform* NailSequence::Target() const {
    return pieces.slideMover && pieces.slideCentre ? pieces.slideCentre.Get() : Place();
}

engine::Transform* NailSequence::Piece() const {
    if (pieces.chisel) return pieces.chisel.Get();
    NailControl* nail = Nail();
    return nail ? nail->GetTransform() : nullptr;
}
