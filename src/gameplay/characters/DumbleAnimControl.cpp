/*
 * Picks the calf's capture frame; Range excludes its upper bound, 11.
 */
#include "src/gameplay/characters/DumbleAnimControl.h"

#include "engine/core/Random.h"

int DumbleAnimControl::CaptureFrame() { return engine::Random::Range(7, 11); }
