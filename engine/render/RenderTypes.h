#pragma once

namespace engine {

// Registers Camera, SpriteRenderer and LineRenderer with the type registry, so templates and
// scenes can name them.
void RegisterRenderTypes();

}  // namespace engine
