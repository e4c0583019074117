/*
 * Moves an object along a path by turning finger movements into movements along short straight
 * steps. A press stores the pointer position, and each drag event takes the difference from it and
 * passes it to Move. Move filters it by direction, bends it onto the current step and, on reaching
 * the step's end, advances currentPoint and reports progress. PrepareStep derives the step's ends
 * and direction from currentPoint, so it must run after each change of that counter.
 */
#include "src/common/DragFollowPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"

namespace Zav::ActionLib {

using Zav::Common::Master;
using Type = engine::EventTriggerType;

void DragFollowPath::Reflect(engine::Reflector& r) {
    r.Field("dragObject", dragObject);
    r.Field("movePath", movePath);
    r.Field("breakPoint", breakPoint);
    r.Field("isFreeDrag", isFreeDrag);
}

engine::Transform* DragFollowPath::Dragged() const { return dragObject ? dragObject->GetTransform() : nullptr; }

void DragFollowPath::Init() {
    if (isInit) return;
    if (!dragObject || !movePath || breakPoint < 1) {
        engine::Log::Warning("DragFollowPath on '{}' needs a drag object, a path and a break point of at least 1",
                             GetGameObject()->Path());
        return;
    }
    // Set only after the checks, so an Init that failed can be called again once the references
    // are there.
    isInit = true;
    Master::AddEventTriggerListener(dragObject.Get(), Type::PointerDown, this, &DragFollowPath::OnPointerDown);
    Master::AddEventTriggerListener(dragObject.Get(), Type::Drag, this, &DragFollowPath::OnDrag);
    Reset();
}

void DragFollowPath::Reset() {
    if (!Dragged() || !movePath || breakPoint < 1) return;
    currentPoint = 0;
    // Must be cleared before PrepareStep, which does nothing at progress 1. PrepareStep in turn
    // sets the startPos used below.
    progress = 0;
    PrepareStep();
    Dragged()->SetPosition(startPos);
}

void DragFollowPath::OnDestroy() {
    Master::RemoveEventTriggerListener(dragObject.Get(), Type::PointerDown, this, &DragFollowPath::OnPointerDown);
    Master::RemoveEventTriggerListener(dragObject.Get(), Type::Drag, this, &DragFollowPath::OnDrag);
}

void DragFollowPath::PrepareStep() {
    // No step follows the last one. The exact comparison works because progress is breakPoint /
    // breakPoint there, which is exactly 1.
    if (progress == 1) return;
    float t = static_cast<float>(currentPoint) / breakPoint;
    if (engine::Transform* point = movePath->GetPoint(movePath->GetInforPath(t).pathOrder)) {
        auto* marker = point->GetComponent<PointDir>();
        // An anchor without a marker, or with None, leaves the direction as it was, so one marker
        // holds until another replaces it.
        if (marker && marker->Dir() != DirOption::None) currentDir = marker->Dir();
    }
    startPos = movePath->GetPos(t);
    // With 30 steps and currentPoint 3, the step runs from fraction 0.1 to 4 / 30.
    endPos = movePath->GetPos(static_cast<float>(currentPoint + 1) / breakPoint);
    currentMoveVt = endPos - startPos;
}

void DragFollowPath::OnPointerDown(engine::PointerEventData& eventData) {
    auto pointer = PointerWorld(eventData);
    if (!pointer) return;
    lastPos = {pointer->x, pointer->y, GetTransform()->Position().z};
}

void DragFollowPath::OnDrag(engine::PointerEventData& eventData) {
    auto pointer = PointerWorld(eventData);
    if (!pointer) return;
    currentDragVt = {pointer->x - lastPos.x, pointer->y - lastPos.y, 0};
    // Updated even when Move refuses the movement, so refused movements do not add up and make the
    // object jump later.
    lastPos = {pointer->x, pointer->y, lastPos.z};
    Move();
}

void DragFollowPath::Move() {
    if (!isFreeDrag && !IsAllowed(currentDir, currentDragVt)) return;
    currentConvertDragVt = ConvertMove(currentDragVt, currentMoveVt, currentDir);
    if (currentConvertDragVt.x == 0 && currentConvertDragVt.y == 0) return;
    engine::Transform* dragged = Dragged();
    if (!dragged || !movePath) return;
    glm::vec3 at = dragged->Position();
    // The object moves freely while the step's end is farther than this movement. Otherwise it
    // snaps to the end and the rest of the movement is dropped, so one drag event completes at
    // most one step.
    if (glm::distance(at, endPos) > glm::length(currentConvertDragVt)) {
        dragged->SetPosition(at + currentConvertDragVt);
        return;
    }
    if (progress == 1) return;
    dragged->SetPosition(endPos);
    ++currentPoint;
    progress = std::clamp(static_cast<float>(currentPoint) / breakPoint, 0.f, 1.f);
    if (OnProgress) OnProgress(progress);
    // Runs after the callback and reads the counters afresh, so a Reset made inside OnProgress
    // still leaves a matching first step.
    PrepareStep();
}

bool DragFollowPath::IsAllowed(DirOption dir, glm::vec3 drag) {
    // The tests are strict and look at one axis: a drag of (1, 5) passes for both Up and Right,
    // and no movement passes for none.
    switch (dir) {
        case DirOption::Up: return drag.y > 0;
        case DirOption::Down: return drag.y < 0;
        case DirOption::Left: return drag.x < 0;
        case DirOption::Right: return drag.x > 0;
        case DirOption::None: return false;
    }
    return false;
}

glm::vec3 DragFollowPath::ConvertMove(glm::vec3 drag, glm::vec3 move, DirOption dir) {
    // A step along one axis takes the finger's movement on that axis, sign included. These two
    // returns also keep the slope below from being zero or dividing by zero.
    if (move.x == 0) return {0, drag.y, 0};
    if (move.y == 0) return {drag.x, 0, 0};
    // Along the step with the finger's length: (a * b, b) with a = mx / my.
    float a = move.x / move.y;
    // Solves (a * b)² + b² = |drag|² for b. Giving b the sign of move.y makes a * b take the sign
    // of move.x, so the vector points along the step.
    float b = std::sqrt((drag.x * drag.x + drag.y * drag.y) / (a * a + 1));
    if (move.y < 0) b = -b;
    glm::vec3 full{a * b, b, 0};
    // The finger's movement on the stretch's own axis, carried over to the other axis by the slope.
    glm::vec3 projected{0};
    if (dir == DirOption::Left || dir == DirOption::Right) projected = {std::abs(drag.x), std::abs(drag.x / a), 0};
    if (dir == DirOption::Up || dir == DirOption::Down) projected = {std::abs(a * drag.y), std::abs(drag.y), 0};
    if (move.x <= 0) projected.x = -projected.x;
    if (move.y <= 0) projected.y = -projected.y;
    // The shorter vector wins. For a drag of (3, 4) on a step along (1, 1), full is about (3.54,
    // 3.54): Right projects to (3, 3) and is kept, while Up projects to (4, 4) and gives way to
    // full.
    return std::abs(projected.x) > std::abs(full.x) ? full : projected;
}

}  // namespace Zav::ActionLib
