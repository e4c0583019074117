#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level4 {

class Lv4_Gameplay;

// A door style for one of the egg's three doors, dragged onto the door's outline; the outline takes
// the dragged style's shape until a door is set. The first door set brings its ladder, rung by rung;
// a later drop only changes the door.
class Lv4_DoorSession : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv4_DoorSession";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    static constexpr float kDragScale = 1.4f;

    void Setup();
    // Next pressed: the session and its list go at once.
    void Close();

    std::function<void()> OnCompletable;
    // Which door: 0, 1 or 2.
    int door = 0;
    engine::Ref<engine::GameObject> root;
    // The door's outline, also where it is dropped.
    engine::Ref<engine::RectTransform> houseDashedLine;
    engine::Ref<engine::GameObject> styleHouseList;
    std::vector<engine::Ref<engine::EventTrigger>> styleHouseObjs;
    engine::Ref<Lv4_Gameplay> gameplay;

    const StyleChoiceSession& Choice() const { return choice_; }

private:
    StyleChoiceSession choice_;
};

}  // namespace Level4
