/*
 * Applies the easy touch setting to held tools, read afresh at every call.
 */
#include "src/gameplay/EasyTouchHold.h"

#include "src/core/settings/GameSettings.h"

namespace EasyTouchHold {

bool ReleasePauses() { return !GameSettings::Current().easyTouch; }

}  // namespace EasyTouchHold
