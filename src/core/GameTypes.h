#pragma once

namespace game {

// Registers the game's own component and configuration types with the engine's type registry, so
// templates and scenes can name them. Called once at start-up, before any scene loads.
void RegisterGameTypes();

}  // namespace game
