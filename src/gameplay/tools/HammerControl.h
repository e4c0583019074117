#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// A hammer driven by taps: each tap swings it down once and lowers it a little, so it follows the
// nail in; taps during a swing and taps beyond the strike count are ignored.
class HammerControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HammerControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Rest angle of the rotating part and the angle it strikes at (degrees about z).
    static constexpr float kRestAngle = 45;
    static constexpr float kStrikeAngle = -40;
    // How far each strike lowers the hammer (canvas units).
    static constexpr float kStrikeDrop = 50;

    // Back to the resting pose with no strikes counted, then no completion callback. OnDown stays.
    void SetDefault();
    // Rest angle and strike count 0; running tweens go on.
    void ResetPos();
    // One strike, unless one is running or every strike has been made.
    void PlayAnim();
    // Glides the hammer to the world point (pos, z 0) at twice its velocity, then calls onDone.
    void MoveTo(glm::vec2 pos, std::function<void()> onDone = nullptr);

    // Strikes requested since the last reset.
    int CurrentAnimOrder() const { return currentAnimOrder; }
    bool IsDoing() const { return isDoing; }

    // After the last strike.
    std::function<void()> OnComplete;
    // At the end of every strike: the moment the hit lands.
    std::function<void()> OnDown;
    // The hammer, lowered on every strike.
    engine::Ref<engine::RectTransform> rectTrans;
    // The part that swings.
    engine::Ref<engine::Transform> obj;
    // Strikes needed.
    int numberAnim = 3;
    // Swing down and recovery, seconds.
    float time1 = 0.15f;
    float time2 = 0.25f;
    // Travel speed base for MoveTo, world units per second.
    float velocity = 100;

protected:
    void OnDestroy() override { KillTween(); }

private:
    void KillTween();
    void Recover();
    void Land();

    int currentAnimOrder = 0;
    bool isDoing = false;
};
