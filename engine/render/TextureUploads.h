#pragma once

namespace engine {

class RenderBackend;
class Texture;

// Which backend holds the uploaded copy of each texture. Either side may die first: a texture that
// dies frees its copy in the backend that made it, and a backend that dies forgets all of its copies.
class TextureUploads {
public:
    // Records that the backend now holds a copy of the texture.
    static void Track(const Texture& texture, RenderBackend& backend);
    // The backend holding the texture's copy, or null.
    static RenderBackend* OwnerOf(const Texture& texture);
    // Frees the texture's copy in whichever backend holds it.
    static void Release(const Texture& texture);
    // Frees every copy the backend holds; called as the backend shuts down.
    static void ReleaseAll(RenderBackend& backend);
};

}  // namespace engine
