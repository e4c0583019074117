#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "src/common/TweenManager.h"

namespace Tutorial {

// The idle hint of a mini-game or a level step: after delayTime seconds without StartTutorial being
// called again, its targets pulse or wiggle with a notice sound, and then the countdown starts over,
// until StopTutorial. Owned by the behaviour that creates it; the countdown runs on that behaviour.
class TutorialBlink {
public:
    enum class Type { Scale = 0, Shake = 1 };

    // Nothing starts yet.
    TutorialBlink(engine::Behaviour* mono, std::vector<engine::Transform*> targets, float delayTime, Type type);
    TutorialBlink(engine::Behaviour* mono, engine::Transform* target, float delayTime, Type type);
    // Stops the hint, so nothing calls into a gone hint.
    ~TutorialBlink();
    TutorialBlink(const TutorialBlink&) = delete;
    TutorialBlink& operator=(const TutorialBlink&) = delete;

    // (Re)starts the countdown to the next hint, from the full delay.
    void StartTutorial();
    // Stops the countdown and any hint, and puts the targets back at rest.
    void StopTutorial();

    // Called after each completed hint; it may destroy this hint.
    std::function<void()> AfterActive;

    // Seconds of the wiggle's single swings and their angle in degrees (the whole wiggle takes 4 swings).
    static constexpr float kSwingTime = 0.2f;
    static constexpr float kSwingAngle = 10;
    // Seconds each way of one pulse, and pulses per hint.
    static constexpr float kPulseTime = 0.3f;
    static constexpr int kPulses = 2;

private:
    void PlayHint();
    void Wiggle(size_t index, engine::Transform* target, bool isLast);
    void Pulse(size_t index, engine::Transform* target, bool isLast);
    // The hint of every target is over: count down again, then tell the owner.
    void HintDone();
    void ResetTarget(engine::Transform* target) const;

    engine::Ref<engine::Behaviour> mono;
    engine::RoutineHandle corou;
    std::vector<engine::Ref<engine::Transform>> targets;
    float delayTime = 0;
    Type type = Type::Scale;
    // The running hint effect of each target, in target order (empty entries before the first hint).
    std::vector<std::shared_ptr<TweenManager::TweenerExtra>> tweenerExtra;
};

}  // namespace Tutorial
