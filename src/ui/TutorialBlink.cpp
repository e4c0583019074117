/*
 * Runs the idle hint as a loop: a delay routine on the host behaviour, then one effect per live
 * target, then HintDone, which starts the delay again. The routine handle and the effect slots are
 * the shared state. Their callbacks capture this, so StopTutorial has to clear both before the
 * object goes.
 */
#include "src/ui/TutorialBlink.h"

#include <glm/vec3.hpp>

#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"

namespace Tutorial {

namespace {

void PlayNotice() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayNotiSound();
}

}  // namespace

TutorialBlink::TutorialBlink(engine::Behaviour* mono, std::vector<engine::Transform*> targets, float delayTime,
                             Type type)
    : mono(mono), delayTime(delayTime), type(type) {
    for (engine::Transform* target : targets) this->targets.emplace_back(target);
    // One slot per target: tweenerExtra[i] belongs to targets[i], and a null slot means there is
    // nothing to kill.
    tweenerExtra.resize(this->targets.size());
}

TutorialBlink::TutorialBlink(engine::Behaviour* mono, engine::Transform* target, float delayTime, Type type)
    : TutorialBlink(mono, std::vector<engine::Transform*>{target}, delayTime, type) {}

TutorialBlink::~TutorialBlink() { StopTutorial(); }

void TutorialBlink::StartTutorial() {
    StopTutorial();
    engine::Behaviour* host = mono.Get();
    if (!host) return;
    corou = host->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(delayTime, [this] {
        // The routine is ending by itself, so its handle is dropped before the hint plays and
        // StopTutorial will not try to stop it.
        corou = {};
        PlayHint();
    }));
}

void TutorialBlink::StopTutorial() {
    engine::Behaviour* host = mono.Get();
    if (corou && host) host->StopRoutine(corou);
    corou = {};
    for (size_t i = 0; i < targets.size(); ++i) {
        // The tween is killed before the pose is reset, or it could write over the rest pose on
        // its next step.
        if (tweenerExtra[i]) TweenManager::KillTween(tweenerExtra[i]->tweener);
        tweenerExtra[i].reset();
        ResetTarget(targets[i].Get());
    }
}

void TutorialBlink::PlayHint() {
    // The hint starts over when the last target that is still there has played.
    size_t last = targets.size();
    // With three targets of which the third is gone, last becomes 1 and the second target reports
    // the end. With none left, last stays 3, nothing plays and the loop rests until StartTutorial
    // is called.
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) last = i;
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Transform* target = targets[i].Get();
        if (!target) continue;
        if (type == Type::Shake)
            Wiggle(i, target, i == last);
        else
            Pulse(i, target, i == last);
    }
}

void TutorialBlink::Wiggle(size_t index, engine::Transform* target, bool isLast) {
    PlayNotice();
    std::function<void()> onWiggled;
    if (isLast) onWiggled = [this] { HintDone(); };
    tweenerExtra[index] =
        TweenManager::SwingObj(target, kSwingAngle, kSwingTime, false, std::move(onWiggled), engine::Ease::Linear);
}

void TutorialBlink::Pulse(size_t index, engine::Transform* target, bool isLast) {
    engine::Ref<engine::Transform> pulsed(target);
    // The count lives in the closure, so each new effect starts from 0. With kPulses at 2, the
    // first call only plays the sound and the second ends the effect.
    auto onPulse = [this, index, isLast, pulsed, pulses = 0]() mutable {
        PlayNotice();
        if (++pulses < kPulses) return;
        TweenManager::KillTween(tweenerExtra[index]->tweener);
        ResetTarget(pulsed.Get());
        if (isLast) HintDone();
    };
    tweenerExtra[index] = TweenManager::ScaleBlinkEffectTime(target, kPulseTime, true, std::move(onPulse));
}

void TutorialBlink::HintDone() {
    // AfterActive may destroy this hint: nothing of it is touched after the call.
    std::function<void()> after = AfterActive;
    // Restarting before the callback lets the callback call StopTutorial and have the last word.
    StartTutorial();
    if (after) after();
}

void TutorialBlink::ResetTarget(engine::Transform* target) const {
    if (!target) return;
    // Rest means zero rotation or unit scale, not a remembered pose; the property that this type
    // does not animate is left alone.
    if (type == Type::Shake)
        target->SetLocalEulerAngles(glm::vec3(0));
    else
        target->SetLocalScale(glm::vec3(1));
}

}  // namespace Tutorial
