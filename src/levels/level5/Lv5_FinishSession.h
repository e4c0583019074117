#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level5 {

class Lv5_Gameplay;

// A head, a fin or a tail dragged onto its outline on the can; a later drop changes it. With a place
// to move to, the can goes there while the part is chosen (room for the tail) and comes back at the end.
class Lv5_FinishSession : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_FinishSession";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    enum class Part { Head, Fin, Tail };
    static constexpr float kDragScale = 1.4f;
    static constexpr float kMoveSeconds = 0.5f;

    void Setup();
    // The list shrinks away, the can comes back, then the session goes and onComplete runs.
    void Close(std::function<void()> onComplete);

    std::function<void()> OnCompletable;
    Part part = Part::Head;
    engine::Ref<engine::GameObject> root;
    // The part's outline on the can, also where it is dropped.
    engine::Ref<engine::RectTransform> houseDashedLine;
    engine::Ref<engine::GameObject> styleList;
    std::vector<engine::Ref<engine::EventTrigger>> styleObjs;
    // Where the can stands while the part is chosen; none leaves it in place.
    engine::Ref<engine::Transform> houseMovePos;
    engine::Ref<Lv5_Gameplay> gameplay;

    const StyleChoiceSession& Choice() const { return choice_; }

private:
    void Placed(int style);
    engine::Transform* House() const;

    StyleChoiceSession choice_;
    // The can's world position before it moved.
    glm::vec3 houseStartPos_{0};
};

}  // namespace Level5
