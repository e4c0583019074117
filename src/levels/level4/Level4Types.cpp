/*
 * Hands the level's classes to the type registry: the sources class as an asset, the house, the
 * gameplay script, the level manager and the sessions as components. The three door sessions share
 * one class, so it is registered once. The paint session comes from the shared gameplay code and
 * is not registered here.
 */
#include "src/levels/level4/Level4Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level4/Lv4_DoorSession.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_LevelManager.h"
#include "src/levels/level4/Lv4_Session0.h"
#include "src/levels/level4/Lv4_Session1.h"
#include "src/levels/level4/Lv4_Session3.h"
#include "src/levels/level4/Lv4_Session7.h"
#include "src/levels/level4/Lv4_SourcesSO.h"

void RegisterLevel4Types() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Level4::Lv4_SourcesSO>();
    TypeRegistry::RegisterComponent<Level4::Lv4_EggHouse>();
    TypeRegistry::RegisterComponent<Level4::Lv4_Gameplay>();
    TypeRegistry::RegisterComponent<Level4::Lv4_LevelManager>();
    TypeRegistry::RegisterComponent<Level4::Lv4_Session0>();
    TypeRegistry::RegisterComponent<Level4::Lv4_Session1>();
    TypeRegistry::RegisterComponent<Level4::Lv4_Session3>();
    TypeRegistry::RegisterComponent<Level4::Lv4_DoorSession>();
    TypeRegistry::RegisterComponent<Level4::Lv4_Session7>();
}
