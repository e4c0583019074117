/*
 * Makes the can house's classes known to the type registry, the picture asset through one call and
 * the behaviours through another. A behaviour added to this level needs its own line here and its
 * header above.
 */
#include "src/levels/level5/Level5Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_ChiselController.h"
#include "src/levels/level5/Lv5_FinishSession.h"
#include "src/levels/level5/Lv5_Gameplay.h"
#include "src/levels/level5/Lv5_LevelManager.h"
#include "src/levels/level5/Lv5_ObstacleController.h"
#include "src/levels/level5/Lv5_OpeningSession.h"
#include "src/levels/level5/Lv5_ScrewDriverController.h"
#include "src/levels/level5/Lv5_Session0.h"
#include "src/levels/level5/Lv5_Session2.h"
#include "src/levels/level5/Lv5_SourcesSO.h"

void RegisterLevel5Types() {
    using engine::TypeRegistry;
    // The sources are an asset and not a component, hence the separate call.
    TypeRegistry::RegisterAsset<Level5::Lv5_SourcesSO>();
    TypeRegistry::RegisterComponent<Level5::Lv5_CanHouse>();
    TypeRegistry::RegisterComponent<Level5::Lv5_Gameplay>();
    TypeRegistry::RegisterComponent<Level5::Lv5_LevelManager>();
    TypeRegistry::RegisterComponent<Level5::Lv5_FinishSession>();
    // One line covers session3, session4 and session5, which the level's plan handles alike
    // through this type.
    TypeRegistry::RegisterComponent<Level5::Lv5_OpeningSession>();
    TypeRegistry::RegisterComponent<Level5::Lv5_ScrewDriverController>();
    TypeRegistry::RegisterComponent<Level5::Lv5_Session0>();
    TypeRegistry::RegisterComponent<Level5::Lv5_Session2>();
    TypeRegistry::RegisterComponent<Level5::Lv5_ChiselController>();
    TypeRegistry::RegisterComponent<Level5::Lv5_ObstacleController>();
}
