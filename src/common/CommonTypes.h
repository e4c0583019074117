#pragma once

// Registers the shared toolkit's behaviours and configuration assets.
void RegisterCommonTypes();
