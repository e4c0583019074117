#pragma once

// Registers the buttons, dialogs and tutorial hints with the engine's type registry.
void RegisterUiTypes();
