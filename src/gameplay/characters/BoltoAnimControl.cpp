/*
 * Picks the victory jump frame for this character's end-of-level photo.
 */
#include "src/gameplay/characters/BoltoAnimControl.h"

#include <vector>

#include "src/common/RandomMaster.h"

int BoltoAnimControl::CaptureFrame() {
    static const std::vector<int> kFrames = {7, 8, 9, 10};
    return Zav::Common::RandomMaster::RandomInList(kFrames);
}
