/*
 * Enters this folder's components and assets in the engine's type registry in one call, behaviours
 * through RegisterComponent and configuration assets through RegisterAsset, and leaves the save
 * types to RegisterSaveTypes; a new type here needs its own line.
 */
#include "src/core/CoreTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/core/CanvasAttachedCamera.h"
#include "src/core/DDOL.h"
#include "src/core/FirstSceneInit.h"
#include "src/core/GameManager.h"
#include "src/core/GameSources.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadScreenKestro.h"
#include "src/core/save/SaveTypes.h"

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Zav::Common::DDOL>();
    TypeRegistry::RegisterComponent<Zav::Common::FirstSceneInit>();
    TypeRegistry::RegisterComponent<CanvasAttachedCamera>();
    TypeRegistry::RegisterComponent<LoadSceneManager>();
    TypeRegistry::RegisterComponent<LoadScreenKestro>();
    TypeRegistry::RegisterAsset<GameManager>();
    TypeRegistry::RegisterAsset<GameSources>();
    RegisterSaveTypes();
}
