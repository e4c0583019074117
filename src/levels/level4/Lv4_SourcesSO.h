#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

namespace Level4 {

// The pictures of the egg house. The arrays are indexed by the choice numbers stored in the save record
// (paint, sticker, door and bottom), or are the frames of an animation.
class Lv4_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv4_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished house shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    // The four shell pieces, in the order they are placed.
    Sprites eggPieces;
    // The swirl while the cement is stirred.
    Sprites mixCement1;
    // The cement being stirred; frame 0 is the cement before it is stirred.
    Sprites mixCement2;
    // The mixed cement in the bucket beside the egg.
    std::shared_ptr<engine::Sprite> lastCementSprite;
    // The stirring shovel: 0 at rest, 1 in use.
    Sprites shovelSprite;
    // The water splashing into the cement bucket.
    Sprites waveSprite;
    // By paint: the option picture, and the painted egg.
    Sprites paintShovel;
    Sprites eggSprite;
    // The paint pouring into the bucket.
    Sprites waterAnim;
    Sprites stickerSprite;
    Sprites doorSprite;
    // By door style: the outline shown at a door's place while that style is dragged.
    Sprites doorDashedLineSprite;
    // By bottom style: the layer behind the egg (also the option picture) and the one in front.
    Sprites bottomBehindSprite;
    Sprites bottomFontSprite;
};

}  // namespace Level4
