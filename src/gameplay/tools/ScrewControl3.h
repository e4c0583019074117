#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A screw driven in at a slant while the finger is held: the head glides from anchored (30, 50) to
// (0, 0) and turns three times per full drive, the body shrinks, all at one speed.
class ScrewControl3 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ScrewControl3";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The head's start height above where it ends, canvas units; it starts kStartX to the right.
    static constexpr float heigh = 50;
    static constexpr float kStartX = 30;

    // Raised on every step of the head's turn with the z component of the head's local rotation
    // quaternion (-1..1), so a screwdriver can follow the slot.
    static engine::Event<float> OnTurningScrew;

    // ResetPos, then no completion callback.
    void SetDefault();
    // Body whole, head at its start and unturned. Running tweens go on.
    void ResetPos();
    // Starts or resumes the drive from wherever the parts are.
    void PlayAnim();
    // Freezes every part where it is.
    void Pause();
    // True once the body is gone: its fill is exactly 0.
    bool IsDone() const;

    std::function<void()> OnComplete;
    engine::Ref<engine::Image> body;
    engine::Ref<engine::RectTransform> head;
    // Seconds for a full drive.
    float time = 3;

protected:
    void OnDestroy() override { Pause(); }

private:
    void Done();
};
