#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Tutorial {

// The pointing hand that shows a hesitating child what to do: it glides from one world position to
// another, once or again and again after a pause. It lives on the "Tutorial Canvas" under the
// persistent root, and every scene change hides it.
class TutorialManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TutorialManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // World units per second of the glide.
    static constexpr float kGlideVelocity = 5;

    // The service, made on first use with the hand hidden; null while "Tutorial Canvas" cannot be loaded.
    static TutorialManager* Instance();

    // The repeating hint: waits delayTime seconds (game time), shows the hand and glides it from
    // startPos to endPos, hides it and starts over; afterActive runs after each glide.
    void StartPointer(glm::vec3 startPos, glm::vec3 endPos, float delayTime,
                      std::function<void()> afterActive = nullptr);
    // One glide at once; the hand hides when it ends, then onComplete runs.
    void StartPointer(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onComplete);
    // Stops any hint and hides the hand.
    void StopPointer();

    // The hand; hidden when not in use.
    engine::Ref<engine::Transform> pointer;
    // The pause before the next glide of the repeating hint, when one is waiting.
    engine::RoutineHandle corou;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Shows the hand at startPos and moves it to endPos; then runs onArrived.
    void Glide(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onArrived);
    void ShowPointer(bool show);

    static engine::Ref<TutorialManager> instance;
};

}  // namespace Tutorial
