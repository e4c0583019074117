#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Level0 {

// A lamp hanging from a wire in a light slot; it swings gently until its tweens are killed.
class Lv0_DecorLight : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv0_DecorLight";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Shows the lamp and starts the swing; isAnim first pops the lamp and sparkles its slot.
    void Setup(std::shared_ptr<engine::Sprite> bodySprite, bool isAnim);
    void KillTween();

    engine::Ref<engine::Transform> wire;
    engine::Ref<engine::Image> body;
};

}  // namespace Level0
