#pragma once

// Registers the can house's behaviours and its sources asset.
void RegisterLevel5Types();
