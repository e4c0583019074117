#include "src/core/GameTypes.h"

#include "src/audio/AudioTypes.h"
#include "src/common/CommonTypes.h"
#include "src/core/CoreTypes.h"
#include "src/services/ServicesTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterCommonTypes();
    ::RegisterAudioTypes();
    RegisterServicesTypes();
}

}  // namespace game
