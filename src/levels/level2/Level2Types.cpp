/*
 * Enters the windmill level's types in the engine's type registry: the sources asset through
 * RegisterAsset and the behaviours through RegisterComponent. The registration is by template, so
 * each class is named here and its header included above.
 */
#include "src/levels/level2/Level2Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level2/Lv2_Fence.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_LevelManager.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Propeller.h"
#include "src/levels/level2/Lv2_Session0.h"
#include "src/levels/level2/Lv2_Session1.h"
#include "src/levels/level2/Lv2_Session2.h"
#include "src/levels/level2/Lv2_Session3.h"
#include "src/levels/level2/Lv2_Session7.h"
#include "src/levels/level2/Lv2_SourcesSO.h"
#include "src/levels/level2/Lv2_StrawCar.h"
#include "src/levels/level2/Lv2_Valve.h"
#include "src/levels/level2/Lv2_Windmill.h"

// The propeller, window and door choices have no session component of their own, because
// Lv2_Gameplay runs them through ChooseStyle. A behaviour added to this level needs its own line
// here, beside the pieces or sessions it works with.
void RegisterLevel2Types() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Level2::Lv2_SourcesSO>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Propeller>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Fence>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Windmill>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Valve>();
    TypeRegistry::RegisterComponent<Level2::Lv2_MilkCar>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Session0>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Session1>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Session2>();
    TypeRegistry::RegisterComponent<Level2::Lv2_StrawCar>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Session3>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Session7>();
    TypeRegistry::RegisterComponent<Level2::Lv2_Gameplay>();
    TypeRegistry::RegisterComponent<Level2::Lv2_LevelManager>();
}
