#pragma once

// Registers the behaviours and the sources asset of the house with a garden.
void RegisterLevel0Types();
