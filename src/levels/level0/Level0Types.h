#pragma once

// Registers the behaviours, the mini-games and the sources asset of the house
// with a garden.
void RegisterLevel0Types();
