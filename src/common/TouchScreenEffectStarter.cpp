/*
 * Starts the touch sparkle, or does nothing when its asset cannot load.
 */
#include "src/common/TouchScreenEffectStarter.h"

#include "src/common/TouchScreenEffect.h"

void TouchScreenEffectStarter::Start() {
    if (TouchScreenEffect* effect = TouchScreenEffect::Instance()) effect->SetupTouchScreen();
}
