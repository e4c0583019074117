/*
 * Registers both the play scene's controller and PaintSession, so the engine's type registry knows
 * these components.
 */
#include "src/gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/PaintSession.h"

void RegisterGameplayTypes() {
    engine::TypeRegistry::RegisterComponent<GameplayManager>();
    engine::TypeRegistry::RegisterComponent<PaintSession>();
}
