#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Level0 {

// A mushroom on its tuft of grass, in a garden slot.
class Lv0_Mushroom : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv0_Mushroom";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Shows both pictures; isAnim pops the mushroom and sparkles its slot.
    void Setup(std::shared_ptr<engine::Sprite> bodySprite, std::shared_ptr<engine::Sprite> grassSprite, bool isAnim);
    void KillTween();

    engine::Ref<engine::Image> body;
    engine::Ref<engine::Image> grass;
};

}  // namespace Level0
