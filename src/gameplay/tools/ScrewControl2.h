#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A screw turned in while the finger is held, its head travelling from anchored y -170 to 0 while
// the body shrinks, at one speed; the two head parts turn as it goes.
class ScrewControl2 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ScrewControl2";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The head's start, canvas units below where it ends.
    static constexpr float heigh = -170;

    // ResetPos, then no completion callback.
    void SetDefault();
    // Body whole, head at its start, head parts unturned. Running tweens go on.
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
    engine::Ref<engine::RectTransform> headUp;
    engine::Ref<engine::RectTransform> headDown;
    // Seconds for a full drive.
    float time = 3;

protected:
    void OnDestroy() override { Pause(); }

private:
    void Done();
};
