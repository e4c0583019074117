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

// The bottom the egg stands on, dragged onto its outline under the egg; it is drawn in two layers, one
// behind the egg and one in front. The first bottom set changes the egg's shadow to the standing one.
class Lv4_Session7 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv4_Session7";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    static constexpr float kDragScale = 2.8f;

    void Setup();
    // The list shrinks away, then the session goes and onComplete runs.
    void Close(std::function<void()> onComplete);

    std::function<void()> OnCompletable;
    engine::Ref<engine::GameObject> session7;
    engine::Ref<engine::RectTransform> bottomDashedLine;
    engine::Ref<engine::GameObject> styleBottomList;
    std::vector<engine::Ref<engine::EventTrigger>> styleBottomObjs;
    engine::Ref<Lv4_Gameplay> gameplay;

    const StyleChoiceSession& Choice() const { return choice_; }

private:
    StyleChoiceSession choice_;
};

}  // namespace Level4
