#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/CustomPath.h"
#include "src/common/PointDir.h"

namespace Zav::ActionLib {

// Lets the child drag an object along a path, one short step at a time and only in the direction
// the current stretch allows (the PointDir of its anchor point), unless isFreeDrag. The path is cut
// into breakPoint steps of equal parameter; each completed step raises OnProgress with the
// fraction done (0..1). The dragged object is the event trigger's.
class DragFollowPath : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DragFollowPath";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using DirOption = PointDir::DirOption;

    std::function<void(float)> OnProgress;

    engine::EventTrigger* DragObject() const { return dragObject.Get(); }
    CustomPath* MovePath() const { return movePath.Get(); }
    DirOption CurrentDir() const { return currentDir; }
    // The last finger movement converted to a movement along the step (world units).
    glm::vec3 CurrentDragVt() const { return currentConvertDragVt; }
    float Progress() const { return progress; }

    // Once: listens to the trigger's pointer-down and drag events, then starts at the path's start.
    void Init();
    // Back to the path's start, keeping the listeners.
    void Reset();

    // A finger movement (dx, dy) turned into a movement along a step's direction move, for a stretch
    // in direction dir: a vector along the step at most as long as the finger's movement.
    static glm::vec3 ConvertMove(glm::vec3 drag, glm::vec3 move, DirOption dir);
    // Whether a finger movement goes the way dir asks; None allows nothing.
    static bool IsAllowed(DirOption dir, glm::vec3 drag);

protected:
    void OnDestroy() override;

private:
    void PrepareStep();
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void Move();
    engine::Transform* Dragged() const;

    engine::Ref<engine::EventTrigger> dragObject;
    engine::Ref<CustomPath> movePath;
    int breakPoint = 30;
    int currentPoint = 0;
    DirOption currentDir = DirOption::None;
    glm::vec3 startPos{0};
    glm::vec3 endPos{0};
    glm::vec3 currentMoveVt{0};
    glm::vec3 lastPos{0};
    glm::vec3 currentDragVt{0};
    glm::vec3 currentConvertDragVt{0};
    float progress = 0;
    bool isFreeDrag = false;
    bool isInit = false;
};

}  // namespace Zav::ActionLib
