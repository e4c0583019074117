#pragma once

// Registers the home screen's and level-select menu's behaviours with the type registry.
void RegisterMenuTypes();
