#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

namespace Level3 {

// The pictures of the ice house. The style arrays are indexed by the choice numbers kept in the save
// record.
class Lv3_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv3_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished house shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    // Brick styles.
    Sprites ice_Cream;
    // The scoop on the cone, per throw.
    Sprites ice_CreamConeHead;
    // The stirring shovel carried in, then stirring.
    Sprites shovelSp;
    std::shared_ptr<engine::Sprite> firstBucketMix;
    // Frames of the bucket content and of its swirl while stirred.
    Sprites bucketMix;
    Sprites bucketMixEffect;
    // Cream thrown from the trowel; its last frame is the cream of a finished brick.
    Sprites creamThrowAnim;
    // Cream pressed flat.
    std::shared_ptr<engine::Sprite> creamLastFrame;
    Sprites doorDashline;
    Sprites doorImage;
    Sprites statueImage;
    // The ice block around the statue, stage by stage.
    Sprites iceFloe;
    // A crack per strike of the hammer.
    Sprites breakIceImage;
    // The saw side on, and end on at the sides of the circle.
    Sprites sawImage;
    Sprites chairDashline;
    Sprites chairImage;
};

}  // namespace Level3
