/*
 * Gathers the registration functions of the game's modules into one call, while each module keeps
 * its own list of types. A new module's function has to be called from here too, or templates and
 * scenes cannot name its types.
 */
#include "src/core/GameTypes.h"

#include "src/audio/AudioTypes.h"
#include "src/common/CommonTypes.h"
#include "src/core/CoreTypes.h"
#include "src/gameplay/GameplayTypes.h"
#include "src/gameplay/characters/CharacterTypes.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/Levels.h"
#include "src/services/ServicesTypes.h"
#include "src/services/network/NetworkTypes.h"
#include "src/ui/UiTypes.h"
#include "src/ui/menu/MenuTypes.h"
#include "src/ui/widgets/WidgetTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterCommonTypes();
    ::RegisterAudioTypes();
    RegisterServicesTypes();
    RegisterNetworkTypes();
    RegisterUiTypes();
    RegisterMenuTypes();
    RegisterWidgetTypes();
    RegisterGameplayTypes();
    RegisterCharacterTypes();
    RegisterToolTypes();
    levels::RegisterTypes();
}

}  // namespace game
