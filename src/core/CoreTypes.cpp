#include "src/core/CoreTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/core/CanvasAttachedCamera.h"
#include "src/core/DDOL.h"
#include "src/core/GameManager.h"
#include "src/core/GameSources.h"

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Zav::Common::DDOL>();
    TypeRegistry::RegisterComponent<CanvasAttachedCamera>();
    TypeRegistry::RegisterAsset<GameManager>();
    TypeRegistry::RegisterAsset<GameSources>();
}
