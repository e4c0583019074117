#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// A wrench turned while the finger is held: it spins and sinks 215 canvas units over time seconds,
// following the screw head down; a release freezes it and the next hold finishes the rest.
class WrenchControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "WrenchControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The descent of one drive, canvas units.
    static constexpr float heigh = 215.0f;

    // ResetPos, then no completion callback and no drive in progress.
    void SetDefault();
    // Picture unturned; running tweens go on.
    void ResetPos();
    // Starts a drive, or resumes the one in progress.
    void PlayAnim();
    // Freezes the wrench and its picture where they are.
    void Pause();
    // Glides the wrench to hover 215 canvas units above the world point pos at twice its velocity,
    // then calls onDone.
    void MoveTo(glm::vec2 pos, std::function<void()> onDone = nullptr);

    bool IsPlaying() const { return isPlaying; }
    // The wrench's anchored y when the drive in progress began.
    float StartPos() const { return startPos; }

    // When a drive has gone all the way down.
    std::function<void()> OnComplete;
    // The wrench's own rectangle, which sinks.
    engine::Ref<engine::RectTransform> rect;
    // The picture that turns.
    engine::Ref<engine::Transform> imageTrans;
    // Seconds for a full drive.
    float time = 3;
    // Travel speed base for MoveTo, world units per second.
    float velocity = 100;

protected:
    void OnDestroy() override { Pause(); }

private:
    void Done();

    float startPos = 0;
    bool isPlaying = false;
};
