#pragma once

// Registers the windmill level's behaviours and its sources asset.
void RegisterLevel2Types();
