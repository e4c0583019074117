#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Level2 {

// One fence beside the windmill: three upright boards, each in the style the child chose for it.
class Lv2_Fence : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Fence";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Shows the fence with board i in sprites[i]; a board whose sprite is missing or null keeps its own.
    void Show(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

    std::vector<engine::Ref<engine::Image>> vertical;
};

}  // namespace Level2
