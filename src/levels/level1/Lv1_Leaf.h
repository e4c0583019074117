#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventTrigger.h"

namespace Level1 {

// A leaf on the watermelon: pressed, it turns with the finger and stretches; stretched far enough it
// tears off and follows the finger until released, when it fades away. Released before, it springs
// back, keeping its turn.
class Lv1_Leaf : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Leaf";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    enum class State { Normal = 0, Select = 1, Pulling = 2, Die = 3, None = 4 };

    // Stretches in world units beyond which the leaf bends, and tears off.
    static constexpr float pullingRange = 1.5f;
    static constexpr float maxR = 2.5f;

    // Raised on every press and release of any leaf.
    static std::function<void(Lv1_Leaf*)> PointerDownListener;
    static std::function<void(Lv1_Leaf*)> PointerUpListener;

    // Shows sp at its own size and listens to the picture; the leaf is on.
    void Setup(std::shared_ptr<engine::Sprite> sp);

    State CurrentState() const { return currentState; }
    // How far the leaf is stretched, world units.
    float CurrentDeltaR() const { return currentDeltaR; }

    // The pointer handlers, in world units (what the picture's listeners call).
    void Press(glm::vec2 pointer);
    void DragTo(glm::vec2 pointer);
    void Release();

    // Torn off and released.
    std::function<void()> OnComplete;
    // The picture; it turns, stretches and moves.
    engine::Ref<engine::EventTrigger> image;

protected:
    void OnDestroy() override;

private:
    void OnPointerDown(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);
    void OnPointerUp(engine::PointerEventData& data);
    void UpdateStretch(glm::vec2 pointer);
    void TearOff();
    // Scales the picture to scale in seconds, after stopping its tweens.
    void ScaleTo(glm::vec3 scale, float seconds, bool outBack);
    engine::Transform* Picture() const;

    float startEuler = 0;
    glm::vec3 startPos{0};
    glm::vec3 currentPos{0};
    float startR = 0;
    float currentDeltaR = 0;
    State currentState = State::Normal;
};

}  // namespace Level1
