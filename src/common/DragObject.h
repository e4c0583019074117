#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventTrigger.h"

namespace Zav::ActionLib {

// Drags its object freely with the pointer, on x, y or both, keeping its z. The pointer events come
// from an event trigger (usually on the same object).
class DragObject : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DragObject";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    engine::EventTrigger* EventTrigger() const { return eventTrigger.Get(); }
    bool IsDragable() const { return isDragable; }
    void SetIsDragable(bool v) { isDragable = v; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool v) { horizontal = v; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool v) { vertical = v; }

    // Once: records the object's z and listens to the trigger's pointer-down and drag events.
    void Init();
    // Stops listening to those two events; Init may run again.
    void RemoveAllListener();

protected:
    // With isInitAwake, initialises before the first frame.
    void Start() override;
    // The trigger may outlive this behaviour: it must not keep calling it.
    void OnDestroy() override { RemoveAllListener(); }

private:
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);

    engine::Ref<engine::EventTrigger> eventTrigger;
    bool isInit = false;
    bool isInitAwake = true;
    bool isDragable = true;
    bool horizontal = true;
    bool vertical = true;
    // Object position - pointer position at the press (x, y; world units).
    glm::vec3 deltaVt{0};
    // The last position set.
    glm::vec3 pos{0};
    float z_ = 0;
};

}  // namespace Zav::ActionLib
