#pragma once

// Registers the Level 0 mini-game behaviours with the type registry.
void RegisterLevel0MinigameTypes();
