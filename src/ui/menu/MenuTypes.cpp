/*
 * Passes the behaviours of the home screen and the level-select menu to the type registry. A new
 * behaviour for these screens needs its own line here.
 */
#include "src/ui/menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/ui/menu/HomeScreenUI.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "src/ui/menu/SunAnim.h"
#include "src/ui/menu/WaveAnim.h"

void RegisterMenuTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<HomeScreenUI>();
    TypeRegistry::RegisterComponent<MenuUIManager>();
    TypeRegistry::RegisterComponent<LevelViewMenu>();
    TypeRegistry::RegisterComponent<WaveAnim>();
    TypeRegistry::RegisterComponent<SunAnim>();
}
