#pragma once

// Registers the behaviours and the sources asset of the ice house.
void RegisterLevel3Types();
