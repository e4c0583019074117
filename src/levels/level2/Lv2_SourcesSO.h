#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

namespace Level2 {

// The pictures of the windmill. The colour arrays are indexed by the milk colour, the others by the
// style numbers stored in the save record.
class Lv2_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv2_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished windmill shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    // By colour: the milk in the colouring panel, in the milk car, the painted body, the wet brush.
    SpriteList waterInMiniGame;
    SpriteList waterInCar;
    SpriteList houseColor;
    SpriteList paintHeadColor;
    // By style, each with the outline shown while it is dragged.
    SpriteList propeller;
    SpriteList propellerDashedLine;
    SpriteList window;
    SpriteList windowDashedLine;
    SpriteList door;
    SpriteList doorDashedLine;
    // By board style.
    SpriteList fenceSprites;
};

}  // namespace Level2
