/*
 * Hands the level's asset type and its component types to the type registry in one call. Each line
 * stands for one class, and the calls pass nothing to one another. A new component or asset class
 * of this level needs its own line here to be registered along with the rest.
 */
#include "src/levels/level1/Level1Types.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Leaf.h"
#include "src/levels/level1/Lv1_LevelManager.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "src/levels/level1/Lv1_Session2.h"
#include "src/levels/level1/Lv1_Session3.h"
#include "src/levels/level1/Lv1_Session5.h"
#include "src/levels/level1/Lv1_Session8.h"
#include "src/levels/level1/Lv1_SourcesSO.h"
#include "src/levels/level1/Lv1_StyleSession.h"
#include "src/levels/level1/Lv1_Watermelon.h"

void RegisterLevel1Types() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Level1::Lv1_SourcesSO>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Watermelon>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Leaf>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session0>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session1>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session2>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session3>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session5>();
    // One registration serves sessions 4, 6 and 7, which are all of this class and differ in their
    // furniture field.
    TypeRegistry::RegisterComponent<Level1::Lv1_StyleSession>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Session8>();
    TypeRegistry::RegisterComponent<Level1::Lv1_Gameplay>();
    TypeRegistry::RegisterComponent<Level1::Lv1_LevelManager>();
}
