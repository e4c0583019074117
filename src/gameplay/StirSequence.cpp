/*
 * Stirring is driven by four pointer events on the shovel. Reset takes the pieces and hooks the
 * events up, and Start lets presses count. A press takes hold, the drag moves the shovel within
 * the area and adds up time, and a release pauses and hints again. Once the time passes mixTime,
 * Mix ends the stirring and OnDone follows after a wait. The flags started, held and mixed decide
 * which events have an effect.
 */
#include "src/gameplay/StirSequence.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/resource/AssetFaults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/ui/TutorialManager.h"

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

void StopHint() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
}

// Never destroyed: sequences inside cached templates outlive the program's other statics.
std::vector<StirSequence*>& LiveStirs() {
    static auto* live = new std::vector<StirSequence*>;
    return *live;
}

// The pointer of an event on the world plane, at z 0.
std::optional<glm::vec3> Pointer(const engine::PointerEventData& eventData) {
    auto at = Zav::ActionLib::PointerWorld(eventData);
    if (!at) return std::nullopt;
    return glm::vec3(*at, 0);
}

}  // namespace

StirSequence::StirSequence(engine::Behaviour& owner, Settings settings) : owner(&owner), settings(std::move(settings)) {
    LiveStirs().push_back(this);
}

// The listeners are bound to this object, so they must come off the shovel before it goes; the
// live list holds its bare address and drops it here too.
StirSequence::~StirSequence() {
    engine::EventTrigger* shovel = pieces.shovel.Get();
    Master::RemoveEventTriggerListener(shovel, Type::PointerDown, this, &StirSequence::OnPress);
    Master::RemoveEventTriggerListener(shovel, Type::PointerUp, this, &StirSequence::OnRelease);
    Master::RemoveEventTriggerListener(shovel, Type::BeginDrag, this, &StirSequence::OnBeginDrag);
    Master::RemoveEventTriggerListener(shovel, Type::Drag, this, &StirSequence::OnDrag);
    std::vector<StirSequence*>& live = LiveStirs();
    live.erase(std::find(live.begin(), live.end(), this));
}

const std::vector<StirSequence*>& StirSequence::Live() { return LiveStirs(); }

void StirSequence::Reset(Pieces next) {
    // Must come before the pieces are replaced, because it stops the particle of the pieces held
    // at that moment.
    StopStirring();
    // A wait left from an earlier mix would otherwise call OnDone in the middle of the new
    // stirring.
    if (doneWait) owner->StopRoutine(doneWait);
    doneWait = {};
    pieces = std::move(next);
    rect.ChangeRect(pieces.area.Get());
    stirred = 0;
    started = false;
    mixed = false;
    if (engine::ParticleSystem* particle = pieces.particle.Get()) particle->Stop();
    engine::EventTrigger* shovel = pieces.shovel.Get();
    // Clearing each event type before adding keeps a repeated Reset on the same shovel from
    // stacking up handlers.
    Master::RemoveAllEventTriggerListener(shovel, Type::PointerDown);
    Master::AddEventTriggerListener(shovel, Type::PointerDown, this, &StirSequence::OnPress);
    Master::RemoveAllEventTriggerListener(shovel, Type::PointerUp);
    Master::AddEventTriggerListener(shovel, Type::PointerUp, this, &StirSequence::OnRelease);
    Master::RemoveAllEventTriggerListener(shovel, Type::BeginDrag);
    Master::AddEventTriggerListener(shovel, Type::BeginDrag, this, &StirSequence::OnBeginDrag);
    Master::RemoveAllEventTriggerListener(shovel, Type::Drag);
    Master::AddEventTriggerListener(shovel, Type::Drag, this, &StirSequence::OnDrag);
}

void StirSequence::Start() {
    // The area is where it has been laid out by now (a panel may have been scaling in at Reset).
    rect.ChangeRect(pieces.area.Get());
    started = true;
    ShowHint();
}

// Measured in x and y only. With the shovel at x 1 and the ends at 0 and 4, the distances are 1
// and 3, so the second end is returned; a tie also gives the second.
engine::Transform* StirSequence::FartherEnd() const {
    engine::Transform* ends = pieces.hintEnds.Get();
    engine::Transform* shovel = Shovel();
    if (!ends || !shovel || ends->ChildCount() < 2) return nullptr;
    glm::vec2 at(shovel->Position());
    float first = glm::distance(at, glm::vec2(ends->GetChild(0)->Position()));
    float second = glm::distance(at, glm::vec2(ends->GetChild(1)->Position()));
    return first > second ? ends->GetChild(0) : ends->GetChild(1);
}

void StirSequence::Check(const Pieces& pieces, engine::AssetFaults& faults) {
    CheckChildCount(faults, {}, 2, "stirring hint end", pieces.hintEnds.Get());
    for (size_t i = 0; i < pieces.animations.size(); ++i) {
        const Animation& animation = pieces.animations[i];
        if (animation.frames.empty()) faults.Report({}, fmt::format("stirring animation {} has no frames", i));
        if (animation.fps <= 0)
            faults.Report({}, fmt::format("stirring animation {} plays at {} fps", i, animation.fps));
    }
}

void StirSequence::OnPress(engine::PointerEventData& eventData) {
    if (!started) return;
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayNotiSound();
    StopHint();
    auto pointer = Pointer(eventData);
    engine::Transform* shovel = Shovel();
    // Tested after the sound and the hint, so a press on a finished mix still plays its sound but
    // does not take hold.
    if (mixed || !pointer || !shovel) return;
    held = true;
    if (engine::ParticleSystem* particle = pieces.particle.Get()) particle->Play();
    // The offset keeps the shovel from jumping to the pointer: held at x 5 by a pointer at x 4, it
    // keeps 1, and a pointer moved to 6 asks for 7.
    grab = shovel->Position() - *pointer;
    grab.z = 0;
}

void StirSequence::OnBeginDrag(engine::PointerEventData&) {
    if (!held || mixed) return;
    // The pictures wait for the first movement, whereas the particle already plays from the press.
    PlayAnimations();
}

void StirSequence::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* shovel = Shovel();
    auto pointer = Pointer(eventData);
    if (!held || mixed || !shovel || !pointer) return;
    glm::vec3 wanted = *pointer + grab;
    // The pointer's z is 0, so the shovel's own depth is put back before it moves.
    wanted.z = shovel->Position().z;
    // The shovel is placed at the clamped point, but the test below uses the wanted one; the
    // clamped point would hide that the pointer has pulled past an edge.
    shovel->SetPosition(rect.NearPos(wanted));
    // Pushing the shovel against the bucket's side stirs nothing.
    if (!rect.CheckIn(wanted)) return;
    stirred += engine::Time::DeltaTime();
    // Each drag event inside adds one frame's time. With frames of 0.25 s and a mixTime of 1, the
    // fourth event reaches exactly 1 and the fifth mixes. Releases keep the total, so stirring can
    // be done in several goes.
    if (stirred > settings.mixTime) Mix();
}

void StirSequence::OnRelease(engine::PointerEventData&) {
    // After mixing, a release must not bring the hint back; Mix has already let go and stopped the
    // animations.
    if (!started || mixed) return;
    held = false;
    ShowHint();
    StopStirring();
}

void StirSequence::Mix() {
    // Set first, so that further drags and releases are ignored and Mix cannot run again until
    // Reset.
    mixed = true;
    held = false;
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlaySuccessSound();
    StopHint();
    if (pieces.mixedAt)
        ParticleSystemCallMaster::PlayParticle(pieces.mixedAt.Get(), "Big star bling", {0.5f, 0.5f}, {0, 0});
    StopStirring();
    if (OnMixed) OnMixed();
    doneWait = owner->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(settings.doneWait, [this] {
        // Cleared before OnDone, so a Reset called from that callback does not try to stop the
        // routine it is running in.
        doneWait = {};
        if (OnDone) OnDone();
    }));
}

void StirSequence::ShowHint() {
    Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance();
    engine::Transform* end = FartherEnd();
    if (!hints || !end) return;
    // FartherEnd returns null without a shovel, so Shovel() needs no test of its own here.
    hints->StartPointer(Shovel()->Position(), end->Position(), settings.hintDelay);
}

void StirSequence::PlayAnimations() {
    // Stops what an earlier drag left playing, so that no picture is driven by two routines. This
    // also stops the particle, which is why it is played again below.
    StopStirring();
    if (engine::ParticleSystem* particle = pieces.particle.Get()) particle->Play();
    for (const Animation& animation : pieces.animations) {
        playing.push_back(AnimationSheet::AnimationSheetManager::PlayAnimationFPS(
            animation.image.Get(), animation.frames, animation.fps, owner));
    }
}

void StirSequence::StopStirring() {
    for (engine::RoutineHandle& handle : playing) AnimationSheet::AnimationSheetManager::StopAnimation(owner, handle);
    playing.clear();
    if (engine::ParticleSystem* particle = pieces.particle.Get()) particle->Stop();
}

engine::Transform* StirSequence::Shovel() const {
    engine::EventTrigger* shovel = pieces.shovel.Get();
    return shovel ? shovel->GetTransform() : nullptr;
}
