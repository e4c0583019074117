#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"

// The pictures the game shows per level, indexed by level number 0 to 5.
class GameSources : public engine::Asset {
public:
    static constexpr const char* kTypeName = "GameSources";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override { r.Field("previewLevelImage", previewLevelImage); }

    std::vector<std::shared_ptr<engine::Sprite>> previewLevelImage;
};
