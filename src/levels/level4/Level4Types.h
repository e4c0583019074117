#pragma once

// Registers the egg house's behaviours and its sources asset.
void RegisterLevel4Types();
