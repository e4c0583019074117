#include "src/gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/gameplay/GameplayManager.h"

void RegisterGameplayTypes() { engine::TypeRegistry::RegisterComponent<GameplayManager>(); }
