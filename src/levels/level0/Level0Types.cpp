/*
 * Registers what the level's scene data can name: first the sources asset, then six behaviours.
 * The mini-game types have a registration function of their own, called last, so registering the
 * level through this one function covers them too. A new behaviour of the level needs its line
 * here.
 */
#include "src/levels/level0/Level0Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level0/Lv0_DecorLight.h"
#include "src/levels/level0/Lv0_Flower.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_House.h"
#include "src/levels/level0/Lv0_LevelManager.h"
#include "src/levels/level0/Lv0_MinigameTypes.h"
#include "src/levels/level0/Lv0_Mushroom.h"
#include "src/levels/level0/Lv0_SourcesSO.h"

void RegisterLevel0Types() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Level0::Lv0_SourcesSO>();
    TypeRegistry::RegisterComponent<Level0::Lv0_Flower>();
    TypeRegistry::RegisterComponent<Level0::Lv0_Mushroom>();
    TypeRegistry::RegisterComponent<Level0::Lv0_DecorLight>();
    TypeRegistry::RegisterComponent<Level0::Lv0_House>();
    TypeRegistry::RegisterComponent<Level0::Lv0_Gameplay>();
    TypeRegistry::RegisterComponent<Level0::Lv0_LevelManager>();
    RegisterLevel0MinigameTypes();
}
