#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Level0 {

// A flower planted in a garden slot.
class Lv0_Flower : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv0_Flower";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Shows the picture; isAnim pops the flower and sparkles its slot.
    void Setup(std::shared_ptr<engine::Sprite> bodySprite, bool isAnim);
    void KillTween();

    engine::Ref<engine::Image> body;
};

}  // namespace Level0
