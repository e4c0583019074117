#pragma once

// Registers the hand, digging and carting tools' behaviours.
void RegisterToolTypes();
