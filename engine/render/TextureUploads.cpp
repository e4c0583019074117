/*
 * Maps each uploaded texture to the backend holding its copy, so that Release can reach the right
 * backend from the texture alone.
 */
#include "engine/render/TextureUploads.h"

#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::unordered_map<const Texture*, RenderBackend*>& Owners() {
    static std::unordered_map<const Texture*, RenderBackend*> owners;
    return owners;
}

}  // namespace

void TextureUploads::Track(const Texture& texture, RenderBackend& backend) { Owners()[&texture] = &backend; }

RenderBackend* TextureUploads::OwnerOf(const Texture& texture) {
    auto it = Owners().find(&texture);
    return it == Owners().end() ? nullptr : it->second;
}

void TextureUploads::Release(const Texture& texture) {
    auto it = Owners().find(&texture);
    if (it == Owners().end()) return;
    RenderBackend* backend = it->second;
    // Erased before the backend is called, so the entry is already gone while ReleaseTexture runs.
    Owners().erase(it);
    backend->ReleaseTexture(texture);
}

void TextureUploads::ReleaseAll(RenderBackend& backend) {
    // Gathered first, because Release erases from the map and would invalidate the loop's
    // iterator.
    std::vector<const Texture*> owned;
    for (auto& [texture, owner] : Owners())
        if (owner == &backend) owned.push_back(texture);
    for (const Texture* texture : owned) Release(*texture);
}

}  // namespace engine
