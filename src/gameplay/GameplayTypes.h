#pragma once

// Registers the play-scene controller with the type registry. Safe to call more than once.
void RegisterGameplayTypes();
