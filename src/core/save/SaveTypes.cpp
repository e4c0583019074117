/*
 * Makes LocalDataManager known to the type registry as an asset.
 */
#include "src/core/save/SaveTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/core/save/LocalDataManager.h"

void RegisterSaveTypes() { engine::TypeRegistry::RegisterAsset<LocalDataManager>(); }
