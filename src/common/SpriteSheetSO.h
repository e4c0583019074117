#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

// One authored sprite sheet: its frames in order and the frame rate it was drawn for.
class SpriteSheetSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "SpriteSheetSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Frames per second.
    float fps = 15;
    std::vector<std::shared_ptr<engine::Sprite>> listSprites;

    // A new list of the frames startIndex to endIndex, both included; empty when endIndex is below
    // startIndex. Indices past either end of the sheet are logged and clamped to it.
    std::vector<std::shared_ptr<engine::Sprite>> GetCustomList(int startIndex, int endIndex) const;
};
