#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"

// A wave of the menu's sea: it breathes in size and drifts around its authored place, endlessly.
class WaveAnim : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "WaveAnim";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The authored anchored position (z 0), canvas units.
    glm::vec3 startPos{0};
    // Half the drift range on each axis, canvas units.
    float _moveRageX = 2;
    float _moveRageY = 2;
    float _minScale = 0.8f;
    float _maxScale = 1.2f;
    // Drift speed, canvas units per second.
    float speed = 2;
    engine::Ref<engine::RectTransform> rect;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ScaleLoop();
    void MoveLoop();

    engine::Tween scaleTween_;
    engine::Tween moveTween_;
};
