#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A screw turned in while the finger is held: the head sinks 215 canvas units, the body and its
// mask shrink and the thread strip slides, all at the one speed, so a drive paused half way takes
// the other half of its time when held again.
class ScrewControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ScrewControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The head's travel, canvas units.
    static constexpr float heigh = 215;

    // ResetPos, then no completion callback.
    void SetDefault();
    // Screw out: fills 1, head raised, strip at its start, head parts unturned. Running tweens go on.
    void ResetPos();
    // Starts or resumes the drive from wherever the parts are.
    void PlayAnim();
    // Freezes every part where it is.
    void Pause();

    // When the screw is all the way in.
    std::function<void()> OnComplete;
    engine::Ref<engine::Image> body;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::RectTransform> bodySlideRect;
    engine::Ref<engine::RectTransform> head;
    engine::Ref<engine::RectTransform> headUp;
    engine::Ref<engine::RectTransform> headDown;
    // Seconds for a full drive.
    float time = 3;

protected:
    void OnDestroy() override { Pause(); }

private:
    void Done();
};
