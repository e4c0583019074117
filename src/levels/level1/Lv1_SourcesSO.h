#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

namespace Level1 {

// The pictures of the watermelon home. The furniture arrays are indexed by the style numbers stored
// in the save record.
class Lv1_SourcesSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "Lv1_SourcesSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    std::shared_ptr<engine::Sprite> thinkDialogBg;
    // The finished home shown inside the think bubble.
    std::shared_ptr<engine::Sprite> demoObj;
    // Leaf 0 always gets the first; the others are drawn from the rest.
    std::vector<std::shared_ptr<engine::Sprite>> leafSprites;
    // Wooden part k, and the coloured backing behind it while it waits.
    std::vector<std::shared_ptr<engine::Sprite>> woodElementSprites;
    std::vector<std::shared_ptr<engine::Sprite>> woodElementBgSprites;
    std::vector<std::shared_ptr<engine::Sprite>> umbrellaSprites;
    std::vector<std::shared_ptr<engine::Sprite>> chairSprites;
    std::vector<std::shared_ptr<engine::Sprite>> slideSprites;
    // The outline shown on the home while slide k is dragged.
    std::vector<std::shared_ptr<engine::Sprite>> slideFrameSprites;
};

}  // namespace Level1
