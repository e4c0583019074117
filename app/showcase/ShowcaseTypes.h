#pragma once

namespace showcase {

// The behaviours of the engine showcase scene.
void RegisterShowcaseTypes();

}  // namespace showcase
