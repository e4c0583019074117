#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

namespace Level5 {

// The pictures of the can house. The arrays are indexed by the choice numbers stored in the save record
// (paint, window, door, head, fin and tail), or are the frames of an animation.
class Lv5_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv5_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished house shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    // The paint pouring into the bucket.
    Sprites waterAnim;
    // By paint: the option picture, the painted can and the can behind the screw close-ups.
    Sprites paintShovel;
    Sprites wallColorSprite;
    Sprites wallColorSprite_Back;
    // The welder: 0 idle, 1 cutting.
    Sprites welderSprite;
    Sprites windowSprite;
    Sprites doorSprite;
    Sprites headSprite;
    Sprites finSprite;
    Sprites tailSprite;
};

}  // namespace Level5
