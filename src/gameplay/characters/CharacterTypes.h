#pragma once

// Registers the characters' behaviours with the type registry.
void RegisterCharacterTypes();
