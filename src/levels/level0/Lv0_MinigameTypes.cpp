#include "src/levels/level0/Lv0_MinigameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"

// Makes the two mini-games and their dialog known to the type registry; it has to run before
// anything looks these types up there.
void RegisterLevel0MinigameTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Level0::Lv0_Minigame0>();
    TypeRegistry::RegisterComponent<Level0::Lv0_Minigame1>();
    TypeRegistry::RegisterComponent<Level0::Lv0_MinigameDialog>();
}
