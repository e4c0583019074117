#pragma once

namespace engine {

// Lets the resource store load sprites from .svg and .png files.
void RegisterSpriteLoaders();

}  // namespace engine
