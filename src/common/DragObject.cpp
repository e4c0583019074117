/*
 * Moves its own object with the pointer while keeping the gap between them. Init subscribes to the
 * trigger, a press stores the gap in deltaVt, and each drag event adds it to the new pointer
 * position. Both handlers ignore events while isDragable is off.
 */
#include "src/common/DragObject.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"

namespace Zav::ActionLib {

using Zav::Common::Master;
using Type = engine::EventTriggerType;

void DragObject::Reflect(engine::Reflector& r) {
    r.Field("eventTrigger", eventTrigger);
    r.Field("isInitAwake", isInitAwake);
    r.Field("isDragable", isDragable);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
}

void DragObject::Start() {
    if (isInitAwake) Init();
}

void DragObject::Init() {
    if (isInit) return;
    if (!eventTrigger) {
        engine::Log::Warning("DragObject on '{}' has no event trigger", GetGameObject()->Path());
        return;
    }
    isInit = true;
    // Later drags write this z back, so a change of z made after Init is undone by the next drag.
    z_ = GetTransform()->Position().z;
    Master::AddEventTriggerListener(eventTrigger.Get(), Type::PointerDown, this, &DragObject::OnPointerDown);
    Master::AddEventTriggerListener(eventTrigger.Get(), Type::Drag, this, &DragObject::OnDrag);
}

void DragObject::RemoveAllListener() {
    Master::RemoveEventTriggerListener(eventTrigger.Get(), Type::PointerDown, this, &DragObject::OnPointerDown);
    Master::RemoveEventTriggerListener(eventTrigger.Get(), Type::Drag, this, &DragObject::OnDrag);
    // Lets Init subscribe again; without it the early return there would leave the object deaf to
    // the pointer.
    isInit = false;
}

void DragObject::OnPointerDown(engine::PointerEventData& eventData) {
    if (!isDragable) return;
    auto pointer = PointerWorld(eventData);
    if (!pointer) return;
    glm::vec3 at = GetTransform()->Position();
    // An object at (5, 2) pressed at (4, 2) stores (1, 0), so a pointer at (6, 3) puts it at (7,
    // 3) instead of centring it on the finger.
    deltaVt = {at.x - pointer->x, at.y - pointer->y, 0};
}

void DragObject::OnDrag(engine::PointerEventData& eventData) {
    if (!isDragable) return;
    auto pointer = PointerWorld(eventData);
    if (!pointer) return;
    glm::vec3 at = GetTransform()->Position();
    // A locked axis keeps the object's current coordinate, not the one it had at the press.
    pos = {horizontal ? pointer->x + deltaVt.x : at.x, vertical ? pointer->y + deltaVt.y : at.y, z_};
    GetTransform()->SetPosition(pos);
}

}  // namespace Zav::ActionLib
