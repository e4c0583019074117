#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A nail that sinks one step per strike: after numberAnim steps it stands at anchored y 0 with 35 %
// of its body showing. Steps asked for while one runs, and beyond the last, are ignored.
class NailControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "NailControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Anchored y of the nail before the first step (canvas units).
    static constexpr float kStartHeight = 175;
    // Share of the body that disappears over all the steps (0..1).
    static constexpr float kSunkShare = 0.65f;

    // ResetPos, then no completion callback.
    void SetDefault();
    // Nail raised, body whole, no steps counted; running tweens go on.
    void ResetPos();
    // One step in.
    void PlayAnim();

    int CurrentAnimOrder() const { return currentAnimOrder; }
    bool IsDoing() const { return isDoing; }

    // After the last step.
    std::function<void()> OnComplete;
    // The nail.
    engine::Ref<engine::RectTransform> obj;
    // The nail's body, a filled image that shrinks as it goes in.
    engine::Ref<engine::Image> body;
    // Steps to drive it fully.
    int numberAnim = 3;
    // Seconds per step.
    float time = 0.2f;

protected:
    void OnDestroy() override { KillTween(); }

private:
    void KillTween();
    void StepDone();

    int currentAnimOrder = 0;
    bool isDoing = false;
};
