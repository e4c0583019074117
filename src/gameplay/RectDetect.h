#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "src/common/RectDetection.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// A drop area: the world rectangle of a UI rectangle (a snapshot, centred on its position whatever its
// pivot, sized by GameplayManager::CanvasScale()), with point tests and an optional per-frame watch that
// reports a target object entering and leaving it.
class RectDetect {
public:
    // An empty rectangle: nothing is inside until ChangeRect.
    RectDetect();
    explicit RectDetect(const engine::RectTransform* rectTrans);
    // Also names the watched target and the behaviour that runs the watch.
    RectDetect(const engine::RectTransform* rectTrans, engine::Transform* targetTrans, engine::Behaviour* mono);
    // The watch reads this object every frame, so it may neither move nor outlive its watch.
    RectDetect(const RectDetect&) = delete;
    RectDetect& operator=(const RectDetect&) = delete;
    ~RectDetect();

    // Takes a new snapshot of the rectangle (or of another one).
    void ChangeRect(const engine::RectTransform* rectTrans);

    // Whether the watched target (false without one) or a world point lies inside: left and bottom
    // edges included, right and top excluded.
    bool CheckIn() const;
    bool CheckIn(glm::vec3 pos) const;
    // The point with x and y clamped into the rectangle, edges included; z kept.
    glm::vec3 NearPos(glm::vec3 pos) const;

    // Reports a target already inside at once, then watches it once per frame on mono.
    void StartCheck();
    void EndCheck();

    std::function<void()> OnStartInRect;
    std::function<void()> OnEndInRect;

private:
    engine::Routine Watch();

    Zav::ActionLib::RectDetection rect;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Behaviour> mono;
    engine::RoutineHandle corou;
    bool isIn = false;
};
