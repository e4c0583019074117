#include "engine/render/SpriteLoaders.h"

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resource/AssetLoaders.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadSvg(const std::vector<uint8_t>& bytes, const std::string& origin) {
    return Sprite::FromSvg(std::string(bytes.begin(), bytes.end()), origin);
}

std::shared_ptr<Asset> LoadPng(const std::vector<uint8_t>& bytes, const std::string& origin) {
    return Sprite::FromPng(bytes, origin);
}

}  // namespace

void RegisterSpriteLoaders() {
    // Extensions without the dot, as the resource store names files: <path>.<extension>.
    RegisterAssetLoader(Sprite::kTypeName, "svg", &LoadSvg);
    RegisterAssetLoader(Sprite::kTypeName, "png", &LoadPng);
}

}  // namespace engine
