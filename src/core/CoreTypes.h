#pragma once

// Registers the start-up, configuration, save and scene-flow types.
void RegisterCoreTypes();
