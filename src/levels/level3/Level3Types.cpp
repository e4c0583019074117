/*
 * Enters the ice house's asset type and its component types in the engine's TypeRegistry, one call
 * for each, keeping no state of its own.
 */
#include "src/levels/level3/Level3Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/levels/level3/Lv3_LevelManager.h"
#include "src/levels/level3/Lv3_Session0.h"
#include "src/levels/level3/Lv3_Session1.h"
#include "src/levels/level3/Lv3_Session2.h"
#include "src/levels/level3/Lv3_Session3.h"
#include "src/levels/level3/Lv3_Session5.h"
#include "src/levels/level3/Lv3_Session6.h"
#include "src/levels/level3/Lv3_Session7.h"
#include "src/levels/level3/Lv3_SnowCar.h"
#include "src/levels/level3/Lv3_SourcesSO.h"

// A class added to the level needs its header above and a line here; the template argument is all
// that a call passes.
void RegisterLevel3Types() {
    using engine::TypeRegistry;
    // The asset has its own call, RegisterAsset; the rest are components.
    TypeRegistry::RegisterAsset<Level3::Lv3_SourcesSO>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Brick>();
    TypeRegistry::RegisterComponent<Level3::Lv3_IceHouse>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session0>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session1>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session2>();
    TypeRegistry::RegisterComponent<Level3::Lv3_SnowCar>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session3>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session5>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session6>();
    TypeRegistry::RegisterComponent<Level3::Lv3_Session7>();
    // The gameplay script leads to the sessions and the level manager leads to the script, so
    // these two close the list.
    TypeRegistry::RegisterComponent<Level3::Lv3_Gameplay>();
    TypeRegistry::RegisterComponent<Level3::Lv3_LevelManager>();
}
