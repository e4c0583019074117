#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"
#include "engine/resource/Template.h"

namespace Level0 {

// The pictures and decoration templates of the house with a garden. The sprite arrays are indexed by
// the choice numbers stored in the save record.
class Lv0_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv0_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished house shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    std::vector<std::shared_ptr<engine::Sprite>> doorSprites;
    // The outline shown at the door place while a door style is dragged.
    std::vector<std::shared_ptr<engine::Sprite>> doorFrameSprites;
    std::vector<std::shared_ptr<engine::Sprite>> windowSprites;
    std::vector<std::shared_ptr<engine::Sprite>> windowFrameSprites;
    // The close-up door of the screwing mini-game, by door style.
    std::vector<std::shared_ptr<engine::Sprite>> doorMiniGame0;
    std::vector<std::shared_ptr<engine::Sprite>> flowerSprites;
    std::vector<std::shared_ptr<engine::Sprite>> mushroomSprites;
    std::vector<std::shared_ptr<engine::Sprite>> decorSprites;
    // The tufts drawn under a mushroom (at least two).
    std::vector<std::shared_ptr<engine::Sprite>> grassSprites;
    std::shared_ptr<engine::Template> flowerPrefab;
    std::shared_ptr<engine::Template> mushroomPrefab;
    std::shared_ptr<engine::Template> decorPrefabs;
};

}  // namespace Level0
